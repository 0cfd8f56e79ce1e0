// Catches what a window asks the desktop to open (a folder, a manual, a web page), so
// tests neither start a file manager or browser nor lose sight of the request.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit TUrlCatcher(QStringList schemes = {QStringLiteral("file")}) : FSchemes(std::move(schemes)) {
        for (const QString& scheme : FSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~TUrlCatcher() override {
        for (const QString& scheme : FSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> Opened;

public Q_SLOTS:
    void open(const QUrl& url) { Opened << url; }

private:
    QStringList FSchemes;
};
