#pragma once

#include "platform/HelpRequest.h"

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The help window: the pages with contents, back and forward, links between
// pages and a search over page titles and texts. It stands in for the help
// viewer the program talks to by context number.
class TZZHelpWindow : public QMainWindow, public HelpRequest::Viewer
{
    Q_OBJECT
public:
    explicit TZZHelpWindow(QWidget *parent = nullptr);

    void ShowContext(int context) override;
    void CloseHelp() override;

    // Shows a page without raising the window (tests walk every page this way).
    void Open(const QUrl &url);
    QTextBrowser *Browser() const { return browser_; }
    // The title of the page shown.
    QString PageTitle() const;

protected:
    bool event(QEvent *event) override;

private:
    struct Page
    {
        QString file;
        QString title;
        QString text; // lower case, for the search
    };

    void LoadPageList();
    void Search(const QString &words);
    void UpdateTitle();
    // Keeps the window usable beside the modal window now open.
    void StandBesideModal();

    QTextBrowser *browser_ = nullptr;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    std::vector<Page> pages_;
};
