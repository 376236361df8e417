// ZULSettingInfo: what the host's setting controller tells about one setting besides its value:
// whether an administrator locked it, whether it was set explicitly, and the level at which it
// was set. The quality tools take a setting as locked when lockMark is 1, and as present when
// lockMark or secondMark is 1 or level is 0 or more. A default record describes a setting that is
// neither locked nor present.
// A plain value type.
#ifndef ZUL_SETTING_INFO_H
#define ZUL_SETTING_INFO_H

struct ZULSettingInfo {
  // 1 when the setting is locked.
  unsigned char lockMark = 0;
  // 1 when the setting was set explicitly.
  unsigned char secondMark = 0;
  // The level that set the setting, negative when none did.
  short level = -1;
};

#endif
