#pragma once
// How the libraries below the window program's frame get items as the program makes them: the
// item of a key loaded or made new, a new label's set-up, a label around a food, an exercise
// entry. The application answers while it lives (CTARQApp); before, and in tools and tests, the
// headless answers do (HeadlessAnswers.h): no loader, and the caller uses the item factory alone.
#include <memory>

#include "database/DaxConnectionFwd.h"

class CBaseFoodInterface;
class CExerciseListItem;
class CExerciseListItemFactory;
class CLabelInterface;
class ObjectKey;

// Status of the item loaders: 0 with an item (loaded or created) or after a failure that was
// reported already; 1 the item was not created or there was no connection; 4 the key was not
// found (nothing reported).
enum LoadStatus { LoadStatusDone = 0, LoadStatusFailed = 1, LoadStatusNotFound = 4 };

namespace util {

// LoadItem's answer when no application loads items: the caller makes the item with the item
// factory alone.
constexpr int kNoItemLoader = -1;

class IItemLoading {
 public:
  virtual ~IItemLoading() = default;
  // The item of the key as the program loads or makes it (a key of 0 or less, or noLoad: a new
  // item with the set-up of the user's new items), see CTARQApp::LoadItem; kNoItemLoader
  // without an application.
  virtual int LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, bool noLoad, bool checkGroups,
                       std::unique_ptr<CBaseFoodInterface>& item, bool noProgress) = 0;
  // Gives a recipe or label the label option and page of the preferences; false when nothing
  // was done.
  virtual bool InitNewLabel(CBaseFoodInterface* item) = 0;
  // A new label around the food (the caller owns it, the food stays the caller's); null when
  // none is made.
  virtual CLabelInterface* CreateLabelProxy(CBaseFoodInterface* food) = 0;
  // An entry of the exercise list of the key made by the factory for the object key (a new one
  // for a key of 0 or less), loaded unless noLoad is set: 0, or 1 after showing why (the entry
  // null).
  virtual int CreateExerciseListItem(int listKey, const ObjectKey& key, bool noLoad, CExerciseListItemFactory& factory,
                                     std::unique_ptr<CExerciseListItem>& item) = 0;
};

// The answers in place: the application's, else the headless ones.
IItemLoading& ItemLoading();
// Installs the answers (not owned; null, or the headless answers, restores the headless ones).
void SetItemLoading(IItemLoading* loading);

}  // namespace util
