#pragma once
// Enters the person library's object types into the item factory's registry: persons, person
// meals, intakes, diet logs and their items, and menu plans; and makes the compare-to profile of
// this library the one that new recipes hold. Start-up (and tests) call it once before
// the factory makes any of them; calling it again changes nothing.
void RegisterPersonObjectTypes();
