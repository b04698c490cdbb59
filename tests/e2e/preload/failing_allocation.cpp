// Test helper, preloaded into the program under test (LD_PRELOAD, glibc): the first N calls
// that allocate memory succeed and every later one fails, as when a system runs out of memory
// for good. N comes from KRAVO_ALLOCATIONS_BEFORE_FAILURE; without it nothing fails. Each call
// to malloc, calloc, realloc or an aligned form counts, whoever makes it.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

long allowed = -2;  // -2: not read yet; -1: no limit
long made = 0;

bool mayAllocate() {
  if (allowed == -2) {
    const char* text = std::getenv("KRAVO_ALLOCATIONS_BEFORE_FAILURE");
    allowed = text == nullptr ? -1 : std::strtol(text, nullptr, 10);
  }
  if (allowed >= 0 && made >= allowed) {
    errno = ENOMEM;
    return false;
  }
  ++made;
  return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return mayAllocate() ? __libc_malloc(size) : nullptr; }

void* calloc(std::size_t count, std::size_t size) {
  return mayAllocate() ? __libc_calloc(count, size) : nullptr;
}

void* realloc(void* pointer, std::size_t size) {
  return mayAllocate() ? __libc_realloc(pointer, size) : nullptr;
}

void* memalign(std::size_t alignment, std::size_t size) {
  return mayAllocate() ? __libc_memalign(alignment, size) : nullptr;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return mayAllocate() ? __libc_memalign(alignment, size) : nullptr;
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (!mayAllocate()) {
    return ENOMEM;
  }
  *result = __libc_memalign(alignment, size);
  return *result == nullptr ? ENOMEM : 0;
}

}  // extern "C"
