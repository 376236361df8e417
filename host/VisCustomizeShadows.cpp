/*
 * Forwards both shadow modes unchanged to the support's letter object; a null support makes it a
 * no-op.
 */
#include "VisCustomizeShadows.h"

#include "ZULSupport.h"

void VisCustomizeShadows::CustomizeShadowFiltering(ZULSupport* support, Filtering::Mode filtering,
                                                   Quality::Mode quality) {
  if (support == nullptr) return;
  support->GetLetter()->SetShadowFiltering(filtering, quality);
}
