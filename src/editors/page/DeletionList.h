// The list in which a dialog shows what it is about to delete: a line for each port, with its traffic.
#pragma once

#include "model/Model.Ports.h"

class QWidget;

QWidget* NewDeletionList(const TPortArray& ports, std::string (TOrmPort::*describe)() const);
