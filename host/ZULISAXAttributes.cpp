/*
 * Supplies the class macro's implementation half for the abstract attribute interface, with
 * ZULBaseUnknown as base.
 */
#include "ZULISAXAttributes.h"

ZUL_IMPLEMENT_CLASS(ZULISAXAttributes, ZULBaseUnknown)
