#pragma once
// A grid over a dataset: a QTableView whose model reads the dataset's rows without moving its
// current record, fetching rows from the cursor only as the view needs them (a browse over a
// million rows opens on the first chunk). The grid's current row follows the dataset's current
// record and the other way round. Columns carry field, caption, width, display format,
// visibility and read-only; footers show a count or a sum per column; rows take colours from a
// callback; multi-select gives the selected rows as bookmarks. Columns may sit in bands (a band
// caption over its columns; a hidden band hides them), a column may be a check box (the one
// editable column of a read-only grid), and a detail level shows, under each expanded row, the
// rows of a second dataset whose key equals the row's (read when the row is first expanded).
// Grouping by up to two fields shows group rows (expanded one level or all, collapsed), group
// footers summing chosen columns under each group and a per-cell style callback; the grid then
// reads every row of the dataset, as a grouped view must. Link columns call a click handler;
// records are found by the values of KeyFieldNames.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/DataLink.h"
#include "platform/ui/GridRows.h"

namespace ui {

enum class FooterKind { None, Count, Sum };

// The texts of this module's column captions (the grid localizer of a library): a caption is shown
// as the function returns it. Empty: captions as they are.
void setGridCaptionTexts(std::function<QString(const QString&)> texts);

struct TColumn {
    std::string FieldName;
    QString Title;              // empty = the field's display label
    int Width = 0;              // pixels; 0 = default
    std::string DisplayFormat;  // empty = the field's own
    bool Visible = true;
    bool ReadOnly = false;
    FooterKind Footer = FooterKind::None;
    std::string FooterFormat;   // FormatFloat mask, "Total:,0"; empty = the column's format
    std::string FooterField;    // the field the footer sums; empty = the column's field
    std::function<QString(double total)> FooterText;  // the footer's text from its count or sum
    // The count or sum given apart from the rows (a statement over the whole list), so the footer
    // reads no rows past those shown; without a value the rows are read and counted or summed.
    std::function<std::optional<double>()> FooterTotal;
    int Band = -1;              // index into DBGrid::Bands(); -1 = no band
    bool CheckBox = false;      // shown as a check box: ticked when the field's text is CheckedValue
    std::string CheckedValue = "1";
    std::string UncheckedValue = "0";
    // A drop-down in the cell: the texts to choose from, the field takes the chosen text ...
    QStringList PickList;
    // ... or the rows of a small list: the cell shows LookupListField of the list row whose
    // LookupKeyField is the field's value, and choosing a row writes its key into the field.
    db::DataSource* LookupSource = nullptr;
    std::string LookupKeyField;
    std::string LookupListField;
    bool isChoice() const { return !PickList.isEmpty() || LookupSource; }
    // Under each group of a grouped grid: the group's count or sum in GroupFooterFormat (empty =
    // the column's format).
    FooterKind GroupFooter = FooterKind::None;
    std::string GroupFooterFormat;
    bool Link = false;  // shown as a link; a click calls DBGrid::OnLinkClick
    // The cell's editor carries a "..." button at its right; a click calls DBGrid::OnEditButtonClick
    // with what was typed already in the field.
    bool EditButton = false;
};

struct TBand {
    QString Caption;
    bool Visible = true;
};

class DBGrid;

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DBGridModel(DBGrid* grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roles) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Brings the model in line with the dataset after it changed.
    void resync(bool reset);
    void rowChanged(int row);
    void refreshAll();  // every caption and cell read again, rows and columns unchanged
    void refreshField(const db::Field* field);  // the captions and cells of the columns over `field` only
    bool newItemWanted() const { return newItemShown(); }
    int FetchStep = 100;  // rows read per fetchMore of the view
    int datasetRows() const { return rows_; }
    // The view row of the new-item row; -1 when the grid shows none.
    int newItemRow() const { return newShown_ ? rowCount() - 1 : -1; }
    void beginReset() {
        beginResetModel();
        captions_.clear();
    }
    void endReset() { endResetModel(); }
    // The columns the grid added after the last ones the view knows: the header gains their
    // sections in one insertion, where a reset lays every section out again.
    void announceColumns();

private:
    bool newItemShown() const;
    void cellData(const QModelIndex& index, QModelRoleDataSpan roles) const;
    QVariant cellRole(db::Dataset* ds, int row, const TColumn& col, db::Field* f, int role, bool& coloured, QColor& bg,
                      QColor& fg) const;
    DBGrid* grid_;
    int rows_ = 0;
    bool newShown_ = false;
    QStringList captions_;  // as the header last heard of them; empty after a reset
};

class DBGrid : public QTableView, public IGridRows {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(db::DataSource* ds);
    db::DataSource* DataSource() const { return link_.DataSource(); }
    db::Dataset* DataSet() const { return link_.DataSet(); }

    // Columns; with none defined the grid shows every visible field of the dataset.
    TColumn& addColumn(const std::string& field, const QString& title = {}, int width = 0);
    std::vector<TColumn>& Columns() { return columns_; }
    const std::vector<TColumn>& Columns() const { return columns_; }
    void columnsChanged();  // after changing Columns() directly
    int columnCount() const;
    const TColumn& column(int i) const;  // shown columns, defined or automatic
    // The caption the header shows: the title, else the field's label, else the field name,
    // through the module's caption texts.
    QString columnCaption(int i) const;
    db::Field* columnField(int i) const;
    // The lookup column's text for a key, and its choices as (text, key) in the list's order.
    QString lookupText(const TColumn& c, const QString& key) const;
    std::vector<std::pair<QString, QString>> lookupChoices(const TColumn& c) const;

    bool ReadOnly = true;
    // A last row with this text (an editable grid over a fully read dataset): typing into it
    // appends a record. Empty: no such row.
    QString NewItemText;
    void setMultiSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }

    // The selected rows as bookmarks (multi-select), in row order; empty when none is selected.
    std::vector<db::Bookmark> SelectedRows() const;
    void selectRow(int row, bool on = true);

    // Footers: the text under each column (empty when the column has none). Counting or summing
    // reads every row of the dataset, so only columns that ask for a footer cost that.
    QString footerText(int column) const;
    // With `changed`, a field's new value: only the footers it can move are summed again (a
    // count, or a sum of another field, stays as it is).
    void refreshFooters(const db::Field* changed = nullptr);

    // Value of a field in a row (0-based) without moving the current record (for colour rules).
    db::Value rowValue(int row, const std::string& field) const;
    int rowCountShown() const;

    std::function<void(const TColumn& column)> OnTitleClick;
    std::function<void()> OnDblClick;
    // Colours of a row; leave them unchanged for the default.
    std::function<void(int row, QColor& background, QColor& text)> OnRowColor;
    // The font of a row (italics, bold); leave it unchanged for the grid's own.
    std::function<void(int row, QFont& font)> OnRowFont;
    // A click on a check box column; without it the grid writes the value and posts the row.
    std::function<void(int row, const TColumn& column, bool checked)> OnCheckClick;

    // Bands (captions over the columns that name them).
    std::vector<TBand>& Bands() { return bands_; }
    int addBand(const QString& caption, bool visible = true);

    // The detail level: rows of `ds` whose `detailKey` equals the master row's `masterKey`.
    void setDetailLevel(db::DataSource* ds, const std::string& masterKey, const std::string& detailKey);
    std::vector<TColumn>& DetailColumns() { return detailColumns_; }
    // Before expanded rows read their detail rows: every dataset row that will be expanded (0-based,
    // ascending, the new one included). A detail dataset that holds only the expanded masters'
    // rows opens for them here.
    std::function<void(const std::vector<int>& rows)> OnExpandRows;
    void expandRow(int row, bool expand = true);  // row: 0-based row of the dataset
    void expandAll(bool expand);
    bool rowExpanded(int row) const;
    // The detail dataset's rows (0-based) under a dataset row; empty when there is no detail level.
    std::vector<int> detailRowsOf(int row) const;
    // The dataset row a view row shows (-1 past the end); `detail` gets the detail row (0-based)
    // when the view row is a detail row, else -1.
    int datasetRowOf(int viewRow, int* detail = nullptr) const;
    int viewRowOf(int row) const;
    // A detail cell as shown (column of DetailColumns()).
    QString detailText(int detailRow, int column) const;

    DBGridModel* gridModel() const { return model_; }

    // Grouping by up to two fields (field, caption), outermost first, each ascending; empty =
    // no grouping. Groups start collapsed; expandAll(true) opens every level, expandAll(false)
    // closes them. A grouped grid has no detail level.
    void setGroupFields(const std::vector<std::pair<std::string, QString>>& fields);
    bool Grouped() const { return !groupFields_.empty(); }
    // The text of a group footer cell (view row of the footer, column); empty when none.
    QString groupFooterText(int viewRow, int column) const;
    bool isGroupFooterRow(int viewRow) const;

    // Key fields separated by ";" (the record's identity for findRecordByKey).
    std::string KeyFieldNames;

    // The style of a data cell: leave the colours unchanged for the default. Runs after OnRowColor.
    std::function<void(int record, const TColumn& column, const db::Value& value, QColor& background, QColor& text)>
        OnCellStyle;
    std::function<void(int record, const TColumn& column)> OnLinkClick;
    // A record about to take the focus; false keeps the focus where it is.
    std::function<bool(int record)> OnCanFocusRecord;
    std::function<void(int key)> OnKeyUp;
    // The cursor leaves a column for another one (by key, click or setCurrentColumn) and enters
    // the other: exit runs first, while the record is still the one left.
    std::function<void(const TColumn& column)> OnColExit;
    std::function<void(const TColumn& column)> OnColEnter;
    std::function<void(const TColumn& column)> OnEditButtonClick;
    // The cursor to a shown column of the current row.
    void setCurrentColumn(int column);
    // The selection's colours, the same whether the grid has the focus or not.
    void setSelectionColors(const QColor& background, const QColor& text);

    // IGridRows (view rows: group and data rows, without footer rows).
    int findRecordByKey(const std::vector<db::Value>& keyValues) const override;
    std::vector<db::Value> recordKeyValues(int record) const override;
    int viewRowCount() const override;
    TViewRow viewRow(int index) const override;
    bool viewRowExpanded(int index) const override;
    std::vector<int> groupRecords(int index) const override;
    void expandViewRow(int index) override;
    void collapseAll() override;
    std::vector<int> selectedViewRows() const override;
    void clearViewSelection() override;
    void selectViewRow(int index) override;
    std::pair<int, int> selectedColumnRange() const override { return {selStart_, selEnd_}; }
    void selectColumnRange(int first, int last) override;
    int focusedViewRow() const override;
    void focusViewRow(int index) override;
    int topRowIndex() const override;
    void setTopRowIndex(int index) override;
    void beginUpdate() override;
    void endUpdate() override;
    bool Updating() const { return updateCount_ > 0; }

    // The grid lines' style (the view's, hidden here: solid lines without spans are drawn by the
    // grid, see paintGridLines).
    void setGridStyle(Qt::PenStyle style);
    Qt::PenStyle gridStyle() const { return gridStyle_; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class DBGridModel;
    void onData(const db::DataEvent& e);
    void rebuildColumns();
    void applyColumnHidden(int i);  // from the column's, its band's and its field's visibility
    // Widths of the columns: a designed width, else caption and the shown rows' texts (within a
    // maximum); never narrower than the caption.
    void fitColumns();
    // The columns' hidden state and widths, then their footers: each section hidden or resized
    // on the way would lay the footer strip out, which the footers' refresh does once at the end.
    void settleShownColumns();
    bool placingColumns_ = false;
    // Columns added since the last rebuild: the model told of them, their hidden state, widths
    // and footers settled, all at once.
    void settleColumns();
    void announceColumns();
    bool columnsPending_ = false;
    int unannounced_ = 0;  // the last columns of the list, not yet told to the model
    struct FittedColumn {
        std::string field;
        QString caption;
        int width = 0;
    };
    std::vector<FittedColumn> fitKey_;  // the columns as the last fit saw them
    bool fittedWithRows_ = false;
    void followDataset(bool firstColumn = false);
    void settleClosedRows();  // the rows a close left, removed unless the dataset opened again
    void layoutFooter();
    db::Field* footerField(int column) const;  // the field a column's footer sums
    bool footerFollows(int column, const db::Field* changed) const;
    int footerHeight() const;
    // A header section's size as the header measures it, kept (see DBGrid.cpp); invalid while
    // the header measures it.
    QVariant headerMeasure(Qt::Orientation o, int section) const;
    mutable QPointer<QObject> headerMeasures_[2];  // horizontal, vertical
    // A row's colours and font by the window's rules (OnRowColor, OnRowFont); while the view
    // paints, kept for the row last asked.
    void rowColors(int row, const TColumn& column, QColor& background, QColor& text) const;
    QFont rowFont(int row, const TColumn& column) const;
    bool painting_ = false;
    bool paintsTextIn(const QColor& c) const;  // the cells' text colour without a colour of their own
    // Solid grid lines are filled as rectangles, the pixels the view's line drawing gives at a
    // fraction of its cost; a grid with spans (group rows) or another line style leaves them to
    // the view.
    void applyGridStyle();
    void paintGridLines(const QRegion& region);
    Qt::PenStyle gridStyle_ = Qt::SolidLine;
    bool spans_ = false;
    struct PaintedRow {
        int colors = -1, font = -1;
        QColor background, text;
        QFont rowFont;
    };
    mutable PaintedRow paintedRow_;

    DataLink link_;
    int detailSub_ = 0;
    DBGridModel* model_;
    std::vector<TColumn> columns_;
    std::vector<TColumn> autoColumns_;
    void indexDetail() const;
    std::vector<TBand> bands_;
    db::DataSource* detailSource_ = nullptr;
    std::string masterKey_, detailKey_;
    std::vector<TColumn> detailColumns_;
    std::vector<std::pair<int, std::vector<int>>> expanded_;  // by dataset row, ascending
    mutable std::map<std::string, std::vector<int>> detailIndex_;  // key text -> detail rows
    mutable bool detailIndexed_ = false;
    bool multiSelect_ = false;
    bool syncing_ = false;
    bool inColExit_ = false;
    bool redirecting_ = false;
    int wantedColumn_ = -1;
    bool closedRows_ = false;  // the rows shown belong to a dataset that has closed since
    bool sawClosed_ = false;   // the last event heard came with no active dataset
    QWidget* footer_ = nullptr;
    std::vector<QLabel*> footerLabels_;
    int laidWidth_ = -1, laidHeight_ = -1;  // the headers' lengths at the last layout of the view
    bool inTablePass_ = false;     // inside the table's own pass over the view's geometry
    bool marginInTablePass_ = false;  // setting the footer's margin from inside that pass
    struct ColumnFieldMemo {
        const db::Dataset* dataset = nullptr;
        db::Field* field = nullptr;
        size_t index = 0;
    };
    mutable std::vector<ColumnFieldMemo> fieldMemo_;  // see columnField
    // What the view's geometry was last laid out from (see updateGeometries).
    struct LaidGeometry {
        QSize area;
        QRect viewport;
        QSize headerHints;
        int widths = 0, columns = 0, hiddenColumns = 0, rowsLength = 0, rows = 0, footer = 0, frame = 0, flags = -1;
        size_t sections = 0;
        bool operator==(const LaidGeometry&) const = default;
    };
    LaidGeometry laidGeometry() const;
    LaidGeometry laid_;

    // Grouping: the group tree over every record and the model rows it shows.
    struct GroupNode {
        int level = 0;
        int parent = -1;
        QString text;
        std::vector<int> records;   // in dataset order
        std::vector<int> children;  // groups of the next level
        bool expanded = false;
    };
    struct ShownRow {
        enum Kind { Data, Group, Footer } kind = Data;
        int level = 0;
        int record = -1;
        int group = -1;
    };
    void buildGroups();
    void listShown();
    void applySpans();
    void onClicked(const QModelIndex& index);
    void layoutShown();  // shown_ from the tree, keeping the current focus
    void showNode(int group);
    int shownOfViewRow(int index) const;
    int viewRowOfShown(int shown) const;
    int groupOfRecordAtLevel(int record, int level) const;
    std::vector<std::pair<std::string, QString>> groupFields_;
    std::vector<GroupNode> groups_;
    std::vector<int> roots_;
    std::set<std::vector<QString>> keptOpen_;
    std::vector<std::pair<bool, int>> hiddenSelected_;  // (group?, group or record) inside folded groups
    std::vector<ShownRow> shown_;
    std::vector<int> viewRows_;      // shown_ indexes of group and data rows
    std::vector<int> viewOfShown_;   // shown_ index -> view row, -1 for footers
    std::vector<int> shownOfRecord_; // record -> shown_ index, -1 when inside a collapsed group
    mutable std::map<std::pair<int, int>, double> groupSums_;  // (group, column) -> sum or count
    int selStart_ = -1, selEnd_ = -1;
    int updateCount_ = 0;
};

}  // namespace ui
