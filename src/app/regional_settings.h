// The user's regional settings as the window reads them; the tests put their own in its place.
#pragma once

#include <QLocale>
#include <QString>

namespace globturn {

class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    // The decimal separator as the regional settings spell it (it may be more than a character).
    virtual QString DecimalPoint() const = 0;
    // The locale the printed date is written in and whose territory picks the paper.
    virtual QLocale Locale() const = 0;
};

class SystemRegionalSettings : public RegionalSettings {
public:
    QString DecimalPoint() const override { return QLocale::system().decimalPoint(); }
    QLocale Locale() const override { return QLocale::system(); }
};

} // namespace globturn
