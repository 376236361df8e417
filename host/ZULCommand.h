// ZULCommand: the host command framework's base of a named command object. It keeps the
// command name given at construction. Reference-counted through ZULBaseUnknown; the name never
// changes, so GetName may be called from any thread.
#ifndef ZUL_COMMAND_H
#define ZUL_COMMAND_H

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULString.h"

class ZUL_HOST_API ZULCommand : public ZULBaseUnknown {
  ZUL_DECLARE_CLASS

 public:
  explicit ZULCommand(ZULString name);

  // The command name given at construction.
  const ZULString& GetName() const { return _name; }

 private:
  ZULString _name;
};

#endif
