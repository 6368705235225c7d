#pragma once
// Label texts that the preferences hand to the label model: the fixed headings of the dual
// recommendations of supplement labels, and the process-wide override of the secondary
// footnote.
#include <QString>

// 0 adults and children of 4 or more, 1 infants, 2 children under 4.
QString GetDualRecommendationHeadingText(int group);

void SetSecondaryFootnoteOverride(const QString& text);
QString GetSecondaryFootnoteOverride();
