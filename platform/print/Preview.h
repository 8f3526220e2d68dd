#pragma once
// The component's windows: the preview (pages drawn in a fixed-pitch font, page navigation,
// print button) and the printer set-up dialog.
#include "platform/print/RDprint.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace print {

// Draws one page.
class TPageView : public QWidget {
    Q_OBJECT
public:
    explicit TPageView(QWidget* parent = nullptr);
    void setPage(const Page* page, double zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Page* page_ = nullptr;
    double zoom_ = 1.0;
};

class TPreview : public QDialog {
    Q_OBJECT
public:
    TPreview(std::vector<Page> pages, TBotaoImprimir botao, const QString& title, QWidget* parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_ + 1; }  // from 1
    void showPage(int page);                          // from 1, clamped
    const std::vector<Page>& pages() const { return pages_; }

    // What the print button does (sends the pages to the component's destination).
    std::function<void()> onPrint;

    QPushButton* printButton() const { return print_; }

private:
    void update();

    std::vector<Page> pages_;
    int current_ = 0;
    TPageView* view_;
    QLabel* label_;
    QPushButton* first_;
    QPushButton* prev_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
};

// The printer set-up: where the job goes.
class TSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSetupDialog(const TRDprint& printer, QWidget* parent = nullptr);
    Destination destination() const;

private:
    QComboBox* kind_;
    QLineEdit* target_;
};

}  // namespace print
