// TGroupBox: a captioned frame; children use its coordinates, with no layout of their own.
#include "toolkit/GroupBox.h"

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}
