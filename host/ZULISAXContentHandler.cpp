/*
 * Supplies the class macro's implementation half for the abstract content-handler interface, with
 * ZULBaseUnknown as base.
 */
#include "ZULISAXContentHandler.h"

ZUL_IMPLEMENT_CLASS(ZULISAXContentHandler, ZULBaseUnknown)
