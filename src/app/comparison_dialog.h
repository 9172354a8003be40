#pragma once
// "Összevetés": the characters chosen in "Karaktereim" side by side (layout/party_comparison.h),
// one column each; tagged skills marked, and in every row the highest value in bold.

#include "layout/party_comparison.h"

#include <QDialog>

class QTableWidget;

namespace duskarn::app {

class ComparisonDialog final : public QDialog {
    Q_OBJECT

public:
    ComparisonDialog(const std::vector<layout::ComparedRow>& rows, QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
};

} // namespace duskarn::app
