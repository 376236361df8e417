// l_ZULSupport: the letter of the viewer's rendering support, which keeps the current quality of
// each render mode, the shadows and transparency records, and the recomputation requests that a
// quality change causes. The quality tools write the current quality here and push the records;
// the embedding program says which render modes are linked.
//
// The two states of GetCurrentQuality(bool): true is the static state, the current record of
// render mode 1; false is the dynamic state, the current record of render mode 2. The records of
// the other render modes are reached only by their render mode.
//
// Every operation that the quality tools call is written to the call log that the letter shares
// with its support and viewer ("Name(arguments)"), so that tests and tools can see what reached
// the viewer and in which order.
// Not thread-safe; lives as long as its support.
#ifndef L_ZUL_SUPPORT_H
#define L_ZUL_SUPPORT_H

#include <array>
#include <string>
#include <vector>

#include "VisCustomizeShadows.h"
#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisShadowsInfo.h"
#include "ZULHostExport.h"

class ZUL_HOST_API l_ZULSupport {
 public:
  // The support's transparency record; mode is the transparency mode code.
  struct TransparencyInfo {
    int mode = 0;
    // The number of layers that order-independent transparency peels.
    int layerCount = 4;
  };

  // A letter writing to log, which must outlive it.
  explicit l_ZULSupport(std::vector<std::string>& log);
  l_ZULSupport(const l_ZULSupport&) = delete;
  l_ZULSupport& operator=(const l_ZULSupport&) = delete;

  // The current record of the static state (true, render mode 1) or dynamic state (false, 2).
  const VisQualityData& GetCurrentQuality(bool staticState) const;
  // The current record of mode as SetCurrentQuality stored it; empty before, and for mode 0.
  const VisQualityData& GetCurrentQuality(VisQuality::RenderMode mode) const;
  // The current preset of mode; 0 before SetCurrentQuality.
  VisQuality::PresetID GetCurrentPreset(VisQuality::RenderMode mode) const;
  // Stores id and data as the current quality of mode (1 to 4; other modes are only logged).
  void SetCurrentQuality(VisQuality::RenderMode mode, VisQuality::PresetID id,
                         const VisQualityData& data, unsigned char notify);

  // Locks (true) or unlocks (false) the letter's modified-preset event.
  void LockModifiedPresetEvent(bool lock);
  bool IsModifiedPresetEventLocked() const { return _modifiedPresetEventLocked; }

  // Requests the sprite maps to be updated (non-zero) or not.
  void SetUpdateSpritesMapsFlag(short flag);
  short GetUpdateSpritesMapsFlag() const { return _updateSpritesMapsFlag; }
  // Forgets the introspection type, so that it is computed again.
  void InvalidateIntrospectionType();
  // Recomputes the deferred drawing.
  void ComputeDeferredDraw();

  // Whether the dynamic quality follows the quality of mode; false until SetRenderModeLinked.
  bool IsRenderModeLinked(VisQuality::RenderMode mode) const;
  // Embedding program: links or unlinks mode.
  void SetRenderModeLinked(VisQuality::RenderMode mode, bool linked);

  VisShadowsInfo GetShadowsInfo() const { return _shadows; }
  void SetShadowsInfo(const VisShadowsInfo& info);
  // Sets the filtering and quality modes of the shadows record (VisCustomizeShadows uses it).
  void SetShadowFiltering(VisCustomizeShadows::Filtering::Mode filtering,
                          VisCustomizeShadows::Quality::Mode quality);
  TransparencyInfo GetTransparencyInfo() const { return _transparency; }
  void SetTransparencyInfo(const TransparencyInfo& info);

 private:
  static constexpr int kModeCount = VisQuality::RenderModeGIStatic + 1;

  // True for the render modes that have a current record (1 to 4).
  static bool _IsKnownMode(VisQuality::RenderMode mode);

  std::vector<std::string>& _log;
  std::array<VisQualityData, kModeCount> _current;
  std::array<VisQuality::PresetID, kModeCount> _currentPreset{};
  std::array<bool, kModeCount> _linked{};
  bool _modifiedPresetEventLocked = false;
  short _updateSpritesMapsFlag = 0;
  VisShadowsInfo _shadows;
  TransparencyInfo _transparency;
};

#endif
