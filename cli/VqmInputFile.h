// VqmInputFile: reads a file that comes from outside (a list of device names, the PCI id
// database) whole into memory, safely: opened without blocking (a FIFO cannot hang the tool),
// checked on the opened descriptor to be a regular file, and refused when it holds more than a
// given number of bytes, so that a special file or a huge one cannot exhaust memory. Stateless.
#ifndef VQM_INPUT_FILE_H
#define VQM_INPUT_FILE_H

#include <cstddef>
#include <string>
#include <vector>

class VqmInputFile {
 public:
  // The bound of the lists of device names and of the PCI id database: 16 MiB.
  static constexpr std::size_t kMaxListBytes = 16u << 20;

  // Reads path into text: 0, or 2 with error saying what was refused ("is a directory", "is not
  // a regular file", "holds more than 16777216 bytes") or why it cannot be read.
  static int Read(const std::string& path, std::size_t maxBytes, std::string& text,
                  std::string& error);
  // The lines of text that hold a device name: not blank, not starting with "#", without a
  // final carriage return.
  static std::vector<std::string> NameLines(const std::string& text);
};

#endif
