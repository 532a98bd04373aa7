/*
 * Points descriptor 2 itself at a temporary file while a callback runs, so output that bypasses
 * stdio is captured too.
 */
#include "support/StandardError.h"

#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdio>

namespace velmora::test {

QByteArray StandardErrorOf(const std::function<void()>& work) {
    std::fflush(stderr);
    char name[] = "/tmp/velmora-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    // The work is not run in this case; the caller gets this text instead.
    if (file < 0) return "(no file for standard error)";
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    work();
    // Must come before the restore, or text still buffered would go to the original stream.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    QFile written(QString::fromLocal8Bit(name));
    QByteArray text = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    ::unlink(name);
    return text;
}

}  // namespace velmora::test
