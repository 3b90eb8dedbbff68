#include "forms/TagWalk.h"

#include <QVariant>

#include <algorithm>

int TagOf(const QObject* component)
{
    return component->property("Tag").toInt();
}

void ForEachTagged(const QObject* owner, std::initializer_list<int> tags,
                   const std::function<void(QObject*)>& act)
{
    // findChildren goes depth first, each parent before its children, in creation order: the
    // order of the design.
    const QList<QObject*> components = owner->findChildren<QObject*>();
    for (QObject* component : components) {
        if (std::find(tags.begin(), tags.end(), TagOf(component)) != tags.end())
            act(component);
    }
}
