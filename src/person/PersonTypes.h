#pragma once
// Enters the person library's object types into the item factory's registry: person meals,
// intakes, diet logs and their items, and menu plans. Start-up (and tests) call it once before
// the factory makes any of them; calling it again changes nothing.
void RegisterPersonObjectTypes();
