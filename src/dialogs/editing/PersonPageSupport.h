#pragma once
// What the person pages share: the person of the sheet a page sits in, and the units they show.
class CPerson;
class CTARQPropertyPage;

namespace editing {

// The person the page's sheet edits; null outside a person sheet.
CPerson* PersonOfPage(const CTARQPropertyPage& page);
// The unit system of the pages: kilograms and centimetres when the StandardOfMeasure preference
// is metric (1), else pounds and inches.
int PreferredProfileUnit();

}  // namespace editing
