#pragma once
// A grid of panels, one record each: the window lays its data-aware controls on Panel(), bound to
// the grid's data source, and those controls stand on the panel of the current record; the other
// panels show the same fields of their records (pictures included), read only. RowCount rows of
// ColCount panels of PanelWidth x PanelHeight are shown, records filling each row left to right,
// with a scroll bar over the records; a click on a panel makes its record current. With AllowInsert false the grid never adds a record by itself (moving past the last one
// stays on it); only the window's own buttons insert.
#include <QFrame>

#include <string>
#include <vector>

#include "platform/ui/DataLink.h"

class QLabel;
class QScrollBar;

namespace ui {

class TDBCtrlGrid : public QFrame {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* ds);
    db::DataSource* DataSource() const { return link_.DataSource(); }
    void setRowCount(int n);
    int RowCount() const { return rows_; }
    void setColCount(int n);
    int ColCount() const { return cols_; }
    void setPanelSize(int width, int height);
    int PanelWidth() const { return panelWidth_; }
    int PanelHeight() const { return panelHeight_; }
    bool AllowInsert = false;

    // Where the window puts the controls of one record.
    QWidget* Panel() const { return modelo_; }
    // The panel (0-based, from the top left, row by row) holding the current record; -1 without one.
    int PanelIndex() const;
    // The record (0-based) panel `i` shows; -1 for an empty panel.
    int PanelRecord(int i) const;
    // What panel `i` shows of `campo`: the current record's control text, another record's value.
    QString PanelText(int i, const std::string& campo) const;
    // The records are read again into the panels (after the window moved the controls).
    void Refresh();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Copia {
        std::string campo;
        QLabel* rotulo;
        bool imagem;
    };
    void ajustaPaineis();
    void relayout();
    void paint();
    void move(int delta);
    void clickedPanel(int i);

    DataLink link_;
    QWidget* modelo_;
    QScrollBar* barra_;
    std::vector<QFrame*> panels_;
    std::vector<std::vector<Copia>> copias_;  // per panel: a read-only copy of each bound control
    int panelWidth_ = 200, panelHeight_ = 40;
    int rows_ = 1, cols_ = 1;
    int top_ = 0;
    bool pintando_ = false;
};

}  // namespace ui
