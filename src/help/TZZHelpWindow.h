// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HelpRequest.h"

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <memory>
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
    void showEvent(QShowEvent *event) override;

private:
    struct Page
    {
        QString file;
        QString title;
        QString text; // lower case, for the search
    };

    // The list of pages for the search, read when the window is first shown
    // rather than at every program start.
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

// The viewer the program registers: the help window is made at the first
// request, so a start without help pays nothing for it.
class HelpViewer : public HelpRequest::Viewer
{
public:
    void ShowContext(int context) override { Window().ShowContext(context); }
    void CloseHelp() override
    {
        if (window_)
            window_->CloseHelp();
    }
    TZZHelpWindow &Window()
    {
        if (!window_)
            window_ = std::make_unique<TZZHelpWindow>();
        return *window_;
    }

private:
    std::unique_ptr<TZZHelpWindow> window_;
};
