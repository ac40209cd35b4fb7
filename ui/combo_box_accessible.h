#pragma once

namespace tovrik {

// Makes screen readers name every combo box of the application by its label
// (its accessible name, else the label whose buddy it is) and give its chosen
// entry as its value. Qt on Linux names a combo box by the entry it shows,
// which tells the user nothing about what is being chosen. Later calls do
// nothing.
void NameComboBoxesByLabels();

}  // namespace tovrik
