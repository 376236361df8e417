/*
 * Prepares the process to act as host and then creates the tools of one render mode. Open checks
 * the mode, then applies the environment, the locale, the settings file and the graphics device
 * before it loads the library; OpenTools afterwards finds the definition file, creates the tools
 * object and initialises it. The steps stop at the first failure and pass its status and message
 * up. The order matters, as later steps read what earlier ones have set.
 */
#include "VqmSession.h"

#include <dlfcn.h>
#include <expat.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "VisQualityNLSServices.h"
#include "VisQualityToolsImpl.h"
#include "VqmExitStatus.h"
#include "VqmInputFile.h"
#include "VqmSettingsFile.h"
#include "ZULBaseUnknown.h"
#include "ZULEnvironment.h"
#include "ZULFillDictionary.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULLoadLibrary.h"
#include "ZULRenderingCapabilities.h"
#include "ZULVisBaseEnv.h"

namespace {
const char kGraphicPath[] = "ZULGraphicPath";
const char kCatalogPath[] = "ZULMsgCatalogPath";

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder of the running executable, "" when it cannot be told.
std::string ExecutableDir() {
  const std::string exe = VqmSession::ExecutablePath();
  // "/usr/bin/vqm" gives "/usr/bin"; a path without a slash gives "".
  return exe.substr(0, exe.find_last_of('/') == std::string::npos ? 0 : exe.find_last_of('/'));
}

// The bundled examples: beside an installed vqm, at the configured install location, or in the
// source tree for a vqm run from its build tree; "" when none exists.
std::string BundledExamplesDir() {
  const std::string candidates[] = {ExecutableDir() + "/" VQM_BINDIR_TO_EXAMPLES,
                                    VQM_INSTALL_EXAMPLES, VQM_SOURCE_EXAMPLES};
  // The first existing folder wins, so examples beside the executable go before those at the
  // install location, and these before the source tree.
  for (const std::string& dir : candidates) {
    if (IsDirectory(dir)) return dir;
  }
  return "";
}

// The folders variable is to hold: the given ones, else none (it keeps its value) when it is set
// in the process or by the situation's variables, else fallback.
std::optional<std::string> PathVariable(const ZULHostSituation& situation, const char* variable,
                                        const std::optional<std::string>& given,
                                        const std::string& fallback) {
  if (given) return given;
  // Only a null result counts as unset here, so a variable that is present but empty still keeps
  // the fallback away.
  bool set = ZULGetEnv(variable) != nullptr;
  // The --env pairs are still waiting in situation at this point and are applied later by Open, so
  // looking at the process environment alone would miss them.
  for (const auto& entry : situation.environment) set = set || entry.first == variable;
  if (set || fallback.empty()) return std::nullopt;
  return fallback;
}
}  // namespace

// An unknown mode name leaves _mode null, which Open reports. GetRenderMode dereferences _mode, so
// it must wait until Open has accepted the name.
VqmSession::VqmSession(const VqmOptions& options)
    : _options(options), _mode(VqmRenderModes::Find(options.mode)) {}

VqmSession::~VqmSession() {
  // The tools go first, in reverse order of creation, so that Release runs while the library
  // handle is still held.
  if (_tools) _tools->Release();
  if (_library) ZULLoadLibrary::Free(_library);
}

int VqmSession::Open(std::string& error) {
  if (!_mode) {
    error = VqmRenderModes::Unknown(_options.mode);
    return VqmExitStatus::kUnusable;
  }
  ZULHostSituation environment;
  int status = _ReadEnvironment(environment, error);
  if (status != 0) return status;
  // Must come before _SetLocale, which without --locale takes the locale from the environment
  // variables, and before the definition file is looked up on the graphic path.
  environment.Apply();
  status = _SetLocale(error);
  if (status == 0) status = _ApplySettingsFile(error);
  if (status != 0) return status;
  _GraphicsDevice().Apply();
  _library = ZULLoadLibrary::Load(VQM_LIBRARY_FILE);
  if (!_library) {
    error = std::string("cannot load " VQM_LIBRARY_FILE ": ") + ZULLoadLibrary::GetLastError();
    return 1;
  }
  return 0;
}

int VqmSession::OpenTools(std::string& error) {
  int status = _CheckDefinitionFile(error);
  if (status != 0) return status;
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(_mode->className));
  if (!object || !object->IsAKindOf("VisQualityToolsImpl")) {
    // An object of another class is not handed to _tools, so the destructor would not release it.
    if (object) object->Release();
    error = std::string("the class dictionary cannot create ") + _mode->className;
    return 1;
  }
  _tools = static_cast<VisQualityToolsImpl*>(object);
  // The initialisation reads the definition file. It runs inside Collect so that GetReading can
  // tell afterwards how that reading went.
  _reading.Collect([this] { _tools->Initialize(); });
  return 0;
}

int VqmSession::_ReadEnvironment(ZULHostSituation& situation, std::string& error) const {
  for (const std::string& pair : _options.env) {
    // The first '=' divides the pair: "A=b=c" sets A to "b=c", and "A=" sets it to an empty text.
    // "=1" has no name and "x" has no '=', so both are refused.
    std::size_t equal = pair.find('=');
    if (equal == 0 || equal == std::string::npos) {
      error = "--env: expected NAME=VALUE, got \"" + pair + "\"";
      return VqmExitStatus::kUnusable;
    }
    situation.environment.emplace_back(pair.substr(0, equal), pair.substr(equal + 1));
  }
  const std::string examples = BundledExamplesDir();
  // Runs after the loop, because PathVariable searches the pairs collected there.
  situation.graphicPath = PathVariable(situation, kGraphicPath, _options.graphicPath, examples);
  // Without examples the fallback stays empty; appending the folder name regardless would yield
  // "/catalogs" at the root.
  situation.catalogPath = PathVariable(situation, kCatalogPath, _options.catalogPath,
                                       examples.empty() ? examples : examples + "/catalogs");
  return 0;
}

int VqmSession::_SetLocale(std::string& error) const {
  if (!_options.locale) {
    // The call fails when the environment names a locale that is not installed. That is no error
    // here, unlike an unavailable --locale, and the process goes on with "C".
    if (!std::setlocale(LC_ALL, "")) std::setlocale(LC_ALL, "C");
    return 0;
  }
  if (std::setlocale(LC_ALL, _options.locale->c_str())) {
    // The host's catalogs fall back on the locale variables while the process locale is "C".
    setenv("LC_ALL", _options.locale->c_str(), 1);
    return 0;
  }
  error = "--locale: the locale \"" + *_options.locale + "\" is not available";
  return VqmExitStatus::kUnusable;
}

ZULHostSituation VqmSession::_GraphicsDevice() const {
  ZULHostSituation situation;
  situation.gpuName = _options.gpuName;
  // Converted only when given, so that otherwise the situation keeps its own default for the
  // vendor.
  if (_options.gpuVendorId) situation.gpuVendorId = static_cast<EVendorID>(*_options.gpuVendorId);
  situation.gpuVendorName = _options.gpuVendorName;
  situation.features = _options.features;
  situation.algorithms = _options.algos;
  situation.managerVersion = _options.managerVersion;
  return situation;
}

// The file is read completely before anything is applied, so a mistake in it leaves the store and
// the controller untouched. The method is not const because it may replace the path held in
// _options.
int VqmSession::_ApplySettingsFile(std::string& error) {
  if (!_options.settings) return 0;
  VqmSettingsFile settings;
  if (settings.Read(*_options.settings, error) != 0) return VqmExitStatus::kUnusable;
  // The settings read from standard input reach the worker processes of a command as the path
  // of its copy, which the reading has made.
  VqmInputFile::Resolve(*_options.settings, error);
  settings.Apply();
  return 0;
}

int VqmSession::_CheckDefinitionFile(std::string& error) const {
  char path[PATH_MAX];
  // Fetched for the message alone; the search below does its own lookup of the variable.
  const char* dirs = ZULGetEnv(kGraphicPath);
  if (ZULGetFilePathFromOfficialVariable(kGraphicPath, _mode->definitionFile, path, sizeof(path)) !=
      0) {
    error = std::string(_mode->definitionFile) + " not found on the graphic path" +
            (dirs ? std::string(" ") + dirs : std::string(" (ZULGraphicPath is not set)"));
    return VqmExitStatus::kUnusable;
  }
  // Tells an unreadable file apart from a missing one, before the tools are created.
  if (access(path, R_OK) != 0) {
    error = std::string(path) + " cannot be read";
    return VqmExitStatus::kUnusable;
  }
  return 0;
}

std::string VqmSession::ExecutablePath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  // readlink does not terminate the text, so the string is built from the returned length. A
  // failure gives -1 and thus "".
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string VqmSession::DescribeVersions() {
  std::string library = "unknown";
  Dl_info info;
  // The address of a function of the quality library; dladdr tells from it which file the running
  // code was loaded from.
  auto* symbol = reinterpret_cast<void*>(&VisQualityNLSServices::AddEnumParamValue);
  char real[PATH_MAX];
  // realpath resolves links, so that the name of the actual file, which may carry the full
  // version, is examined.
  if (dladdr(symbol, &info) != 0 && info.dli_fname && realpath(info.dli_fname, real)) {
    std::string file(real);
    std::size_t so = file.rfind(".so.");
    // The 4 skips ".so.": "/usr/lib/libq.so.3.1" becomes "3.1 (/usr/lib/libq.so.3.1)". A name
    // without that part is given whole.
    library = so == std::string::npos ? file : file.substr(so + 4) + " (" + file + ")";
  }
  // The reader of definition files leans on Expat's security fixes: say which one is in use.
  return "vqm " VQM_TOOL_VERSION "\nVisQualityManagement " + library + "\n" + XML_ExpatVersion();
}
