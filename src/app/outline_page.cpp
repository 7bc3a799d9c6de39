/*
 * Connects the Outline page's buttons to the points table and fills a menu with the other forms,
 * each of which can be turned into typed points. Choosing one computes that form's outline from
 * the current inputs, writes it into the table as text and then switches the window to the Outline
 * form. Controls are found by name, and a missing one throws AppError.
 */
#include "outline_page.h"

#include "app_error.h"
#include "input_fields.h"
#include "outline.h"
#include "outline_points.h"
#include "outline_points_table.h"
#include "outline_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace globturn {
namespace {

QString FromView(std::string_view text) {
    // A string_view need not end in a zero, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Control> Control& Find(QWidget& parent, std::string_view name) {
    auto* control = parent.findChild<Control*>(FromView(name));
    if (control == nullptr) {
        throw AppError("The window has no control named " + std::string(name));
    }
    return *control;
}

} // namespace

OutlinePage::OutlinePage(QWidget& form, std::function<CutJob()> currentJob,
                         std::function<char()> separator)
    : form_(form), table_(Find<OutlinePointsTable>(form, "Outline")),
      currentJob_(std::move(currentJob)), separator_(std::move(separator)) {
    connect(&Find<QAbstractButton>(form, "AddOutlinePoint"), &QAbstractButton::clicked, this,
            [this] { table_.AddPoint(); });
    connect(&Find<QAbstractButton>(form, "RemoveOutlinePoint"), &QAbstractButton::clicked, this,
            [this] { table_.RemovePoint(); });

    // Every form but the typed outline, by the words of its button.
    auto& copy = Find<QToolButton>(form, "CopyFormOutline");
    // setMenu() does not take ownership, so the button is made the menu's parent.
    auto* menu = new QMenu(&copy);
    const std::span<const InputChoice> forms = FindInputField("Form").Choices;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // The choices must stand in the order of WorkForm's values, as the index is cast to the
        // form here and back again in CopyForm.
        const auto kind = static_cast<WorkForm>(i);
        if (kind == WorkForm::Outline) {
            continue;
        }
        const QString name =
            Find<QAbstractButton>(form, forms[i].Control).text().remove(QLatin1Char('&'));
        menu->addAction(name, this, [this, kind] { CopyForm(kind); });
    }
    copy.setMenu(menu);
    copy.setPopupMode(QToolButton::InstantPopup);
}

void OutlinePage::CopyForm(WorkForm kind) {
    CutJob job = currentJob_();
    // Only this copy of the job changes its form; the window's own choice stands until the outline
    // is known to have points.
    job.Form = kind;
    const Outline outline = OutlineOf(job);
    const std::vector<OutlinePointInput> points = OutlinePointsOf(outline);
    if (points.empty()) {
        QApplication::beep();
        return;
    }
    // Written with the user's decimal separator, as typed points would be.
    table_.SetText(QString::fromStdString(OutlineTextOf(points, separator_())));
    Find<QAbstractButton>(form_, "PartOff").setChecked(outline.PartedOff);
    const std::span<const InputChoice> forms = FindInputField("Form").Choices;
    Find<QAbstractButton>(form_, forms[static_cast<std::size_t>(WorkForm::Outline)].Control)
        .setChecked(true);
}

} // namespace globturn
