/// VisQualityParserObserver: what the definition reader decides, element by element, for
/// diagnostic tools that show a definition author how a file is read (which elements act, which
/// are skipped or left alone and why, which attribute texts probably do not say what was meant,
/// where the XML is broken). A tool derives from it and installs one instance process-wide; every
/// parser constructed while it is installed reports each start tag of its reading to it, with the
/// file, line and column, and the XML errors of the reading.
///
/// Nothing is installed by default, and then the reader reports nothing: its only cost is a null
/// check. The reports never change what the reader does to the tools object. For diagnostic tools
/// only: install the observer before a reading and uninstall it after, one reading at a time, on
/// the reading thread. The observer is borrowed; it must outlive its installation.
#ifndef VIS_QUALITY_PARSER_OBSERVER_H
#define VIS_QUALITY_PARSER_OBSERVER_H

#include "VisQualityManagementExport.h"
#include "ZULISAXAttributes.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityParserObserver {
 public:
  /// What became of an element. Each start tag gets exactly one of the first three, then
  /// possibly warnings on its attributes; XML errors stand on their own.
  enum EOutcome : int {
    OutcomeApplied = 0,
    OutcomeSkipped,
    OutcomeLeftAlone,
    OutcomeWarning,
    OutcomeXMLError,
  };

  /// Why; "attribute", "text" and "detail" of the event say what each reason names.
  enum EReason : int {
    ReasonNone = 0,
    // Applied: the element acted (for a section: it is read).
    ReasonDocumentElement,  ///< applied: the unknown document element, whose name is free
    // Skipped.
    ReasonEnvVar,            ///< attribute "EnvVar", text its test
    ReasonSupport,           ///< "MandatoryFeature"/"MandatoryAlgo", text the failing entry
    ReasonNoSupportedAlgo,   ///< the same attributes while "VIS_VQM_NOSUPPORTEDALGO" is set
    ReasonVersion,           ///< "UVTMinVersion"/"UVTMaxVersion", detail the manager version
    ReasonGPUList,           ///< "GPUs"/"GPUVendors", text the list, detail the identity
    ReasonRenderMode,        ///< "RenderMode", detail the render mode of the reading tools
    ReasonInSkippedSection,  ///< detail the section's element name, sectionLine its line
    // Left alone.
    ReasonMissingAttribute,     ///< attribute the required one
    ReasonNoType,               ///< "Type", text its value
    ReasonNoPreset,             ///< "Name"/"BasePreset", text a preset name that converts to 0
    ReasonUndefinedBasePreset,  ///< "BasePreset", text its value
    ReasonUndefinedParam,       ///< "Name", text a parameter not defined at that point
    ReasonUnknownElement,       ///< detail the known element name differing only by case, or ""
    // Warnings.
    ReasonRangePieces,    ///< "Range"/"SoftRange", text giving bounds 0 and 0
    ReasonNegativeBound,  ///< likewise, the text holding a negative bound
    ReasonBoolean,        ///< "Expand"/"MergeWithPresets", text neither "true" nor "false"
    // XML errors.
    ReasonXMLError,  ///< detail the XML reader's message
    // Warnings of what the reading did that was probably not meant.
    ReasonRedefined,         ///< "Name", text a parameter or group declared before, now anew
    ReasonPresetNotRemoved,  ///< "Name", text a preset that "DisablePreset" did not remove
    ReasonScopeReset,        ///< at an end tag inside a skipped section: text the application
                             ///< override or group that it ends, detail the section's element
                             ///< name, sectionLine its line
  };

  /// One report: an element's outcome or a warning on it, or an XML error.
  struct Event {
    EOutcome outcome = OutcomeApplied;  ///< what became of the element
    EReason reason = ReasonNone;        ///< why
    ///@{
    /// The document as its input source names it, and the position of the start tag (of the
    /// error for an XML error); the line and column count from 1.
    ZULUnicodeString file;
    long line = 0;
    long column = 0;
    ///@}
    /// 1 for the document element, 2 for its children, ...; 0 for an XML error.
    int depth = 0;
    ///@{
    /// The element's local name and attributes; "" and null for an XML error.
    ZULUnicodeString element;
    ZULISAXAttributes_var attributes;
    ///@}
    ///@{
    /// What the reason names (see EReason): the attribute, its text, a detail, the line of a
    /// section; each "" or 0 where the reason names none.
    ZULUnicodeString attribute;
    ZULUnicodeString text;
    ZULUnicodeString detail;
    long sectionLine = 0;
    ///@}
    /// The application override in force at the element ("" for the base definitions).
    ZULUnicodeString scope;
  };

  virtual ~VisQualityParserObserver();

  /// Receives one report of the reading in progress.
  virtual void Notify(const Event& event) = 0;

  /// Makes observer (null: none) the receiver of the reports of the parsers constructed from now
  /// on; always 0.
  static int Install(VisQualityParserObserver* observer);
  /// The observer installed, or null.
  static VisQualityParserObserver* GetInstalled();
};

#endif
