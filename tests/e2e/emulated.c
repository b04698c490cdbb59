/* A program that runs another machine's build of kravo under qemu's user-mode emulator, so
 * that the end-to-end tests run it as they run any build: by one path, with the same
 * arguments, file handles, working folder and user. Written in C rather than as a script,
 * since a shell started in a deleted folder, or with standard output closed, changes what the
 * test sees. Built with -DEMULATOR="qemu-aarch64" -DROOT="/usr/aarch64-linux-gnu"
 * -DTARGET="/path/to/kravo". */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char **argv) {
  char **arguments = calloc((size_t)argc + 4, sizeof *arguments);
  if (arguments == NULL) {
    return 127;
  }
  arguments[0] = EMULATOR;
  arguments[1] = "-L";
  arguments[2] = ROOT;
  arguments[3] = TARGET;
  for (int i = 1; i < argc; ++i) {
    arguments[i + 3] = argv[i];
  }
  execvp(EMULATOR, arguments);
  perror(EMULATOR);
  return 127;
}
