#pragma once
// The report on screen: `TViewer`, a scrolling page view with zoom, page navigation and a status
// text, which windows embed, and `TPreviewWindow`, the report's own preview (toolbar over a
// viewer) shown when a report prints to the screen.
#include <QDialog>
#include <QScrollArea>
#include <QString>

#include <functional>

#include "platform/report/Report.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {

enum class ZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

class TViewer;

class TPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit TPageWidget(TViewer* viewer);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TViewer* viewer_;
};

class TViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit TViewer(QWidget* parent = nullptr);

    // Binds a report: a new generation starts and its first page is shown. nullptr unbinds.
    void setReport(TReport* report);
    TReport* Report() const { return report_; }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting z);
    // Current zoom in percent; setting it switches to zsPercentage (clamped to 1..1000).
    int ZoomPercentage() const;
    void setZoomPercentage(int percent);
    double zoom() const { return zoom_; }
    int DeadSpace = 30;  // pixels around the page

    // Pages, numbered from 1. Navigation past either end stays on the first or last page.
    int AbsolutePageNo() const { return report_ ? page_ + 1 : 0; }
    int PageCount() const;  // pages generated so far
    bool AllPagesGenerated() const;
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();  // generates every page
    void GotoPage(int page);
    // Generates every page again (so that every page number can be reached); keeps the page.
    void GenerateAllPages();
    // Prints the report on the printer (the report's print dialog applies).
    void Print();

    // Scrolling by steps of the scroll bars.
    int ScrollStep() const;
    void ScrollBy(int dxSteps, int dySteps);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;

    QString Status() const { return status_; }
    // The status text of a page; `complete` says whether the page count is known.
    std::function<QString(int page, int count, bool complete)> StatusText;

    std::function<void()> OnPageChange;
    std::function<void()> OnStatusChange;

    QSize pagePixels() const;  // the shown page at the current zoom
    int currentPageIndex() const { return page_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPage(int index);
    void applyZoom();
    void updateStatus();

    TReport* report_ = nullptr;
    TPageWidget* pageWidget_;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::zsPageWidth;
    int percent_ = 100;
    double zoom_ = 1.0;
    QString status_;
};

class TPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewWindow(TReport* report, QWidget* parent = nullptr);
    TViewer* viewer() const { return viewer_; }

private:
    void pageBoxDone();
    TViewer* viewer_;
    QLineEdit* pageBox_;
    QComboBox* zoomBox_;
    QLabel* status_;
};

}  // namespace report
