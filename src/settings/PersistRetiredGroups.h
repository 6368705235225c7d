#pragma once
// The retired groups: the children of the fixed group 100 in the base-food group tree. New
// users exclude them from searches by default.
#include <QString>

#include "database/DaxLayer.h"

namespace CPersist {

constexpr int kRetiredGroupsParent = 100;

// Appends the retired group keys to text ("7,12,31": decimal, ',' between, none at the end;
// a ',' joins them to what text already holds). No retired groups leave the text as it was.
// 0 success; 1 failure with the reason appended to errorText.
int LoadDefaultRetiredGroupsString(const daxLayer::ConnectionPtr& conn, QString& text, QString& errorText);

}  // namespace CPersist
