// VqmExitStatus: the exit status that every vqm command shares for a command line or an input
// that cannot be used: an unknown command or option, a bad value, an unreadable or malformed
// settings file, device list or definition file, standard input named twice. It is no status
// that a command gives for what it found (lint's 1 and 2, diff's 1, the 2 of show and check
// with --strict), so that a script tells "the run found something" from "the run could not be
// made"; the number is that of sysexits' usage error. Used by the application, the session, the
// input readers and every command, and by the workers that report such a status to their parent.
#ifndef VQM_EXIT_STATUS_H
#define VQM_EXIT_STATUS_H

struct VqmExitStatus {
  static constexpr int kUnusable = 64;
};

#endif
