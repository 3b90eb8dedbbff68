#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

// Dependent controls carry a "Tag" from 1 to 4 in the window's design; every other component
// has none, which reads as 0.
int TagOf(const QObject* component);

// Calls `act` for every component below `owner`, in design order, whose Tag is one of `tags`.
// The list is taken once at the start, so what `act` sets off along the way does not change
// which components are visited.
void ForEachTagged(const QObject* owner, std::initializer_list<int> tags,
                   const std::function<void(QObject*)>& act);
