// VqmInputFile: reads an input file of the vqm tool (the settings file, a device list) whole and
// safely. It opens the path without blocking, checks that what it opened is a regular file and
// refuses one larger than the caller's limit, so a FIFO, a device or a directory named as input
// gives a message instead of a hang or a reading until memory runs out. Used by the commands
// before they parse what they read.
//
// "-" names standard input wherever a command reads one file. Standard input may be a pipe or a
// terminal; it is read once per process, within kMaxStandardInput bytes, into a copy in a
// temporary folder that stands in for "-" (Resolve): the render modes, the worker processes and
// every later reading read that copy, which is removed when the process ends. Output and
// messages name it "<stdin>", as lint names a document it reads from standard input. The copy
// is made by the command's thread before it starts others.
#ifndef VQM_INPUT_FILE_H
#define VQM_INPUT_FILE_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class VqmInputFile {
 public:
  // What stands for standard input in place of a path, and how it is named.
  static constexpr const char* kStandardInput = "-";
  static constexpr const char* kStandardInputName = "<stdin>";
  // The most of standard input that is read: the limit of lint's documents.
  static constexpr std::size_t kMaxStandardInput = 64u << 20;

  // 0 with text holding the content of the regular file at path ("-": standard input) when it
  // holds at most limit bytes; 1 with error holding the system's reason when it cannot be opened
  // or read; 2 with error saying why it is refused ("is a directory", "is not a regular file",
  // "is larger than N bytes").
  static int Read(const std::string& path, std::size_t limit, std::string& text,
                  std::string& error);
  // Replaces "-" in path by the path of the copy of standard input, made at the first call: 0;
  // VqmExitStatus::kUnusable with error saying why standard input is refused or cannot be read
  // ("cannot read <stdin>: is larger than N bytes"); 1 when the copy cannot be made. Any other
  // path is left as it is: 0.
  static int Resolve(std::string& path, std::string& error);
  // "<stdin>" for "-" and for the copy of standard input; path itself otherwise.
  static std::string NameOf(const std::string& path);
  // Why a command line that gives "-" for more than one of inputs (each named as the command line
  // gives it: "FILE", "--settings") is refused: standard input is read once; "" when at most one
  // is "-" (or the copy that replaced it).
  using Inputs = std::vector<std::pair<std::string, std::string>>;
  static std::string StandardInputRefusal(const Inputs& inputs);
  // The lines of a list file's text that name something: not blank, not starting with "#",
  // without a final carriage return.
  static std::vector<std::string> NameLines(const std::string& text);
};

#endif
