/*
 * Defines a command's class under ZULBaseUnknown and moves in its name.
 */
#include "ZULCommand.h"

#include <utility>

ZUL_IMPLEMENT_CLASS(ZULCommand, ZULBaseUnknown)

ZULCommand::ZULCommand(ZULString name) : _name(std::move(name)) {}
