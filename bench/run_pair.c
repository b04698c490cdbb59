/* Runs two programs alternately, each with the same arguments and standard output on
   /dev/null, and prints the median wall time and median peak memory of each.
   Peak memory is the program's own high-water mark of resident memory (VmHWM), read when it
   exits; a child's ru_maxrss would also count the pages of the process it was started from.
   Usage: run_pair RUNS PROGRAM-A PROGRAM-B [ARGUMENTS...] */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int compare_doubles(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, compare_doubles);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static void fail(const char* what) {
  perror(what);
  exit(2);
}

/* One untraced run: wall seconds. */
static double timed_run(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, NULL, argv, environ) != 0) {
    fail(argv[0]);
  }
  int status;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", argv[0]);
    exit(2);
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  posix_spawn_file_actions_destroy(&actions);
  return (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
}

/* One traced run, stopped at its exit to read its peak resident memory in KiB. */
static double peak_memory(char** argv) {
  const pid_t pid = fork();
  if (pid < 0) {
    fail("fork");
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    raise(SIGSTOP);
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  waitpid(pid, &status, 0); /* the SIGSTOP before exec */
  ptrace(PTRACE_SETOPTIONS, pid, NULL, (void*)(PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC));
  double kib = -1;
  for (;;) {
    ptrace(PTRACE_CONT, pid, NULL, NULL);
    if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      char path[64], line[256];
      snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
      FILE* file = fopen(path, "r");
      while (file != NULL && fgets(line, sizeof line, file) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
          kib = atof(line + 6);
        }
      }
      if (file != NULL) {
        fclose(file);
      }
    }
  }
  if (kib < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", argv[0]);
    exit(2);
  }
  return kib;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: run_pair RUNS PROGRAM-A PROGRAM-B [ARGUMENTS...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  double* times[2] = {malloc(sizeof(double) * (size_t)runs), malloc(sizeof(double) * (size_t)runs)};
  double* memory[2] = {malloc(sizeof(double) * (size_t)runs),
                       malloc(sizeof(double) * (size_t)runs)};
  char** commands[2];
  for (int which = 0; which < 2; ++which) {
    commands[which] = calloc((size_t)argc, sizeof(char*));
    commands[which][0] = argv[2 + which];
    for (int i = 4; i < argc; ++i) {
      commands[which][i - 3] = argv[i];
    }
  }
  for (int i = 0; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      times[which][i] = timed_run(commands[which]);
    }
  }
  for (int i = 0; i < runs; ++i) {
    for (int which = 0; which < 2; ++which) {
      memory[which][i] = peak_memory(commands[which]);
    }
  }
  for (int which = 0; which < 2; ++which) {
    printf("%s: median wall %.1f us, median peak memory %.0f KiB\n", argv[2 + which],
           median(times[which], runs) * 1e6, median(memory[which], runs));
  }
  printf("ratio wall %.2f, ratio memory %.2f\n", median(times[1], runs) / median(times[0], runs),
         median(memory[1], runs) / median(memory[0], runs));
  return 0;
}
