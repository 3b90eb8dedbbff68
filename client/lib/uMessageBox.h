#pragma once

#include <QObject>

// Kept for the unit's interface; carries nothing and nothing refers to it.
class TMessageBox : public QObject
{};
