#pragma once
// The changed notice of an item page that writes into its item at once: the page is marked
// modified and, when its sheet sits in a document view, that document is marked modified and
// the view's buttons are enabled.
class CTARQPropertyPage;

namespace editing {

void NotifyFoodPageChanged(CTARQPropertyPage& page);

}  // namespace editing
