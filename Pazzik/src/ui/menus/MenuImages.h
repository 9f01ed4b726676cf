#pragma once

#include <QString>

// The pictures of the menu buttons by the entry's English label:
// ":/resources/images/MenuButtons/<folder>/<name>.png", "_es" before ".png"
// in Spanish. Empty for a label without a picture, and for "DATABASE" in
// Spanish.
class MenuImages
{
public:
    MenuImages() = delete;

    static QString getImage(const QString& key, const QString& language);
};
