/*
 * Shows compared characters side by side in a table that cannot be edited, one column for each
 * character. The constructor does all the work: it sizes the table from the rows given, fills it
 * cell by cell, and collects the row labels on the way for the vertical header.
 */
#include "comparison_dialog.h"

#include "qt_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace duskarn::app {

ComparisonDialog::ComparisonDialog(const std::vector<layout::ComparedRow>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ComparisonDialog"));
    setWindowTitle(QStringLiteral("Összevetés"));
    auto* column = new QVBoxLayout(this);
    // The first row sets the number of columns, and no rows give 0. Every row that is not a
    // heading must hold at least as many cells, for they are indexed below without a check.
    const int characters = rows.empty() ? 0 : int(rows.front().cells.size());
    table_ = new QTableWidget(int(rows.size()), characters, this);
    table_->setObjectName(QStringLiteral("ComparisonTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->hide();
    QStringList labels;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const layout::ComparedRow& row = rows[r];
        labels.append(qText(row.label));
        const int at = int(r);
        if (row.heading) {
            // A panel's heading across every column.
            auto* item = new QTableWidgetItem(qText(row.label));
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            table_->setItem(at, 0, item);
            // A span needs more than one cell; Qt refuses one of a single cell with a warning.
            if (characters > 1) table_->setSpan(at, 0, 1, characters);
            // The label already stands in the cell. It is emptied, not dropped, because header
            // labels are matched to rows by position.
            labels.back().clear();
            continue;
        }
        for (int c = 0; c < characters; ++c) {
            const layout::ComparedCell& cell = row.cells[std::size_t(c)];
            // A tagged skill carries the tag's mark; the highest of a row stands in bold.
            // The names (the first row) set apart: right-to-left letters in one turn nothing
            // around it.
            const QString text = at == 0 ? qText(isolated(cell.text)) : qText(cell.text);
            auto* item = new QTableWidgetItem(cell.tagged ? QStringLiteral("● ") + text : text);
            QFont font = item->font();
            font.setBold(cell.highest || at == 0);
            item->setFont(font);
            // A cell that is both tagged and highest reads "megjelölt képzettség, a legmagasabb";
            // one that is neither gets an empty tip, which shows nothing.
            QStringList notes;
            if (cell.tagged) notes.append(QStringLiteral("megjelölt képzettség"));
            if (cell.highest) notes.append(QStringLiteral("a legmagasabb"));
            item->setToolTip(notes.join(QStringLiteral(", ")));
            table_->setItem(at, c, item);
        }
    }
    table_->setVerticalHeaderLabels(labels);
    // After the filling, since the widths are taken from the cells' contents.
    table_->resizeColumnsToContents();
    column->addWidget(table_);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(close);
    // Two characters give a width of 440 and four give 720; five would need 860 and are held at
    // 780, where the table scrolls if its columns need more.
    resize(std::min(160 + 140 * characters, 780), 560);
}

} // namespace duskarn::app
