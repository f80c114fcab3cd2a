#pragma once
// The spreadsheet grid of the product lists: columns sized from a sample of
// capital W letters, heading and row heights in twips, text, integer and
// four-decimal number cells, cell backgrounds, check boxes, hidden columns, a
// stable sort by one column, extended selection and a frozen first column.
// A view over a model of its own, so lists of tens of thousands of rows fill
// and sort quickly.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTableView>

#include <optional>
#include <vector>

namespace platform::ui {

enum class CellType { Text, Integer, Number4 };

struct GridColumn {
    QString heading;
    int widthSample = 0; // capital W letters
    Qt::Alignment align = Qt::AlignLeft;
    CellType type = CellType::Text;
    bool hidden = false;
    bool checkBox = false;
};

struct GridCell {
    QString text; // shown as it is unless the cell holds a number
    double value = 0; // integer and number cells: also the sort key
    bool isNumber = false; // shown from value, as the column's type formats it
    std::optional<QColor> background;
    bool checked = false; // in a check-box column: a cell with a text shows the text and no box
};
using GridRow = std::vector<GridCell>;

class SpreadModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setColumns(std::vector<GridColumn> columns);
    void setRows(std::vector<GridRow> rows);
    const std::vector<GridColumn>& columns() const { return m_columns; }
    const GridCell& cell(int row, int column) const { return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    GridCell& cell(int row, int column) { return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    // The text a cell shows: numbers with four decimals and the given sign, no grouping.
    QString shown(int row, int column) const;
    void setDecimalSign(QChar sign) { m_decimalSign = sign; }
    // Stable: rows that compare equal keep their order.
    void sortBy(int column, bool ascending);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool hasCheckBox(const QModelIndex& index) const;
    std::vector<GridColumn> m_columns;
    std::vector<GridRow> m_rows;
    QChar m_decimalSign = '.';
};

class SpreadGrid : public QTableView {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);

    SpreadModel& sheet() { return m_model; }
    const SpreadModel& sheet() const { return m_model; }
    // Lays the columns out (widths from the W sample times xScale, heights of
    // 450 and 225 twips times yScale) and puts the rows in, drawing held off.
    void fill(std::vector<GridColumn> columns, std::vector<GridRow> rows, double xScale, double yScale);
    void sortBy(int column, bool ascending);
    // The leading columns that stay in place when the list scrolls sideways (1 unless set; before fill).
    void setFrozenColumns(int count) { m_frozenColumns = count; }
    int rows() const { return m_model.rowCount(); }
    // 0-based rows of the selection, in list order.
    std::vector<int> selectedRows() const;
    void selectAllRows();
    void clearSelectedRows();
    // Twips of a sample of n capital W letters in this grid's font.
    static int sampleTwips(const QFont& font, int letters, double xScale);

signals:
    void headingClicked(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void placeFrozen();

    SpreadModel m_model;
    QTableView* m_frozen;
    int m_frozenColumns = 1;
};

} // namespace platform::ui
