// VqmSession: the host that the vqm tool plays for one command. It turns the common options
// into host state (environment, graphic and catalog paths, graphics device, rendering
// capabilities, manager version, locale, settings store and controller), loads the quality
// library and, for the commands that need them, creates the tools of the chosen render mode
// through the class dictionary and initialises them, exactly as a host does.
//
// Everything that the library fixes at its first use (environment overrides, test-harness
// flags) is set before the first tools object is created. Statuses: 0 done, 1 when the library
// or its tools cannot be had, VqmExitStatus::kUnusable for a mistake in the user's input; error
// then says what. One session per process; it releases the tools and the library when destroyed.
#ifndef VQM_SESSION_H
#define VQM_SESSION_H

#include <string>

#include "VisQuality.h"
#include "VqmOptions.h"
#include "VqmReadingReport.h"
#include "VqmRenderModes.h"
#include "ZULString.h"

class VisQualityToolsImpl;
struct ZULHostSituation;

class VqmSession {
 public:
  explicit VqmSession(const VqmOptions& options);
  ~VqmSession();
  VqmSession(const VqmSession&) = delete;
  VqmSession& operator=(const VqmSession&) = delete;

  // Sets up the host state from the options and loads the library.
  int Open(std::string& error);
  // Creates and initialises the tools of the render mode; REQUIRES: Open succeeded.
  int OpenTools(std::string& error);

  const VqmOptions& GetOptions() const { return _options; }
  // The render mode chosen with --mode.
  const VqmRenderModes::Entry& GetRenderMode() const { return *_mode; }
  // The application override name ("" for the base definitions).
  ZULString GetAppName() const { return ZULString(_options.app); }
  // The initialised tools; null before OpenTools succeeded.
  VisQualityToolsImpl* GetTools() const { return _tools; }
  // What the tools' reading of their definition file left behind.
  const VqmReadingReport& GetReading() const { return _reading; }

  // The path of the running vqm, which runs itself anew for fresh processes; "" when it cannot
  // be told.
  static std::string ExecutablePath();
  // The tool's version and that of the quality library it runs with, one per line.
  static std::string DescribeVersions();

 private:
  // The environment of the options (--env, the graphic and catalog paths) in situation; a
  // status as above.
  int _ReadEnvironment(ZULHostSituation& situation, std::string& error) const;
  // The graphics device, capabilities and manager version of the options.
  ZULHostSituation _GraphicsDevice() const;
  // Each sets up one part of the host state; a status as above.
  int _SetLocale(std::string& error) const;
  int _ApplySettingsFile(std::string& error);
  // Fails (VqmExitStatus::kUnusable) when the render mode's definition file is not on the graphic
  // path or unreadable.
  int _CheckDefinitionFile(std::string& error) const;

  VqmOptions _options;
  const VqmRenderModes::Entry* _mode;
  void* _library = nullptr;
  VisQualityToolsImpl* _tools = nullptr;
  VqmReadingReport _reading;
};

#endif
