// VqmInputFile: reads an input file of the vqm tool (the settings file, a device list) whole and
// safely. It opens the path without blocking, checks that what it opened is a regular file and
// refuses one larger than the caller's limit, so a FIFO, a device or a directory named as input
// gives a message instead of a hang or a reading until memory runs out. Used by the commands
// before they parse what they read; stateless.
#ifndef VQM_INPUT_FILE_H
#define VQM_INPUT_FILE_H

#include <cstddef>
#include <string>
#include <vector>

class VqmInputFile {
 public:
  // 0 with text holding the content of the regular file at path when it holds at most limit
  // bytes; 1 with error holding the system's reason when it cannot be opened or read; 2 with
  // error saying why it is refused ("is a directory", "is not a regular file", "is larger than N
  // bytes").
  static int Read(const std::string& path, std::size_t limit, std::string& text,
                  std::string& error);
  // The lines of a list file's text that name something: not blank, not starting with "#",
  // without a final carriage return.
  static std::vector<std::string> NameLines(const std::string& text);
};

#endif
