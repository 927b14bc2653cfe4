// The skin of the record page's and dialogs' buttons: the common buttons and
// the close cross of a dialog (null: none).
#pragma once

#include <initializer_list>

class QPushButton;

void styleRecordButtons(std::initializer_list<QPushButton *> common, QPushButton *close = nullptr);
