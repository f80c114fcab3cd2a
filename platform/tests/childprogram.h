#pragma once
// What the test program does when a process test starts it as its child:
//   --child echo <file> <arguments...>   writes each argument, NUL-terminated, to file
//   --child cwd <file>                   writes its working folder to file
//   --child exit <code>                  ends with that exit status
//   --child late <ms> <file>             waits, then writes "done" to file
//   --child count <file> <times>         adds 1 to the number in file, times over,
//                                        each change under the file's change lock

constexpr const char* kChildSwitch = "--child";

int childMain(int argc, char** argv);
