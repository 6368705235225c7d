#pragma once
// Enters the label library's object types into the item factory's registry: labels (18),
// label proxies (19), label items (20) and label item proxies (21). Start-up (and tests) call
// it once before the factory makes any of them; calling it again changes nothing.
void RegisterLabelObjectTypes();
