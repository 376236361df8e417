// vqm_docs: writes, at build time, what is made from the vqm command line declaration:
//   vqm_docs man FILE          the man page vqm(1)
//   vqm_docs completion FILE   the bash completion script
//   vqm_docs zsh FILE          the zsh completion function
//   vqm_docs fish FILE         the fish completion script
//   vqm_docs schema FILE       the XML Schema of definition files (as "vqm schema" prints it)
//   vqm_docs rules PAGE        the rule list of the lint rules' page, rewritten in place
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "VqmApp.h"
#include "VqmCompletion.h"
#include "VqmFishCompletion.h"
#include "VqmManPage.h"
#include "VqmRuleDocs.h"
#include "VqmSchema.h"
#include "VqmZshCompletion.h"

namespace {
int UpdateRulePage(const std::string& path) {
  std::ifstream in(path);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!in || VqmRuleDocs::Update(page, error) != 0) {
    std::cerr << "vqm_docs: " << path << ": " << (error.empty() ? "cannot be read" : error) << "\n";
    return 1;
  }
  std::ofstream out(path);
  out << page;
  out.close();
  if (out) return 0;
  std::cerr << "vqm_docs: cannot write " << path << "\n";
  return 1;
}
// The date of the build, or of SOURCE_DATE_EPOCH for a reproducible one.
std::string BuildDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  const std::time_t when =
      epoch ? static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10)) : std::time(nullptr);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&when));
  return date;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  if (what != "man" && what != "completion" && what != "zsh" && what != "fish" &&
      what != "schema" && what != "rules") {
    std::cerr << "usage: vqm_docs man|completion|zsh|fish|schema|rules FILE\n";
    return 2;
  }
  if (what == "rules") return UpdateRulePage(argv[2]);
  VqmApp vqm;
  CLI::App app(VqmApp::kDescription, "vqm");
  vqm.Declare(app);
  std::ofstream out(argv[2]);
  if (what == "man") {
    out << VqmManPage::Render(app, VQM_TOOL_VERSION, BuildDate());
  } else if (what == "completion") {
    out << VqmCompletion::Render(app);
  } else if (what == "zsh") {
    out << VqmZshCompletion::Render(app);
  } else if (what == "fish") {
    out << VqmFishCompletion::Render(app);
  } else {
    out << VqmSchema::Render();
  }
  out.close();
  if (!out) {
    std::cerr << "vqm_docs: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
