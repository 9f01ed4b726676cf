#pragma once

#include <QByteArray>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

// Registers one file under a resource path (":/resources/images/x.png") from
// bytes built by the test, so that code reading a program's own resources can
// run without that program. It writes the binary resource format (version 1)
// with one entry per folder level; unregistered and freed on destruction.
class InMemoryResource
{
public:
    InMemoryResource(const QString& resourcePath, const QByteArray& content)
    {
        const QStringList parts = resourcePath.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        image = build(parts, content);
        registered = QResource::registerResource(reinterpret_cast<const uchar*>(image.constData()));
    }
    ~InMemoryResource()
    {
        if (registered)
            QResource::unregisterResource(reinterpret_cast<const uchar*>(image.constData()));
    }
    InMemoryResource(const InMemoryResource&) = delete;
    InMemoryResource& operator=(const InMemoryResource&) = delete;

    bool isRegistered() const { return registered; }

private:
    static void put16(QByteArray& out, quint16 value)
    {
        char bytes[2];
        qToBigEndian(value, bytes);
        out.append(bytes, 2);
    }
    static void put32(QByteArray& out, quint32 value)
    {
        char bytes[4];
        qToBigEndian(value, bytes);
        out.append(bytes, 4);
    }
    static void patch32(QByteArray& out, int at, quint32 value) { qToBigEndian(value, out.data() + at); }

    static quint32 nameHash(const QString& name)
    {
        quint32 h = 0;
        for (const QChar c : name) {
            h = (h << 4) + c.unicode();
            h ^= (h & 0xf0000000) >> 23;
            h &= 0x0fffffff;
        }
        return h;
    }

    // Tree: node 0 is the root folder, node i (1..n) the i-th path part; each
    // folder has exactly one child, the next node.
    static QByteArray build(const QStringList& parts, const QByteArray& content)
    {
        QByteArray out("qres");
        put32(out, 1);
        const int offsetsAt = out.size();
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);

        const int dataOffset = out.size();
        put32(out, quint32(content.size()));
        out.append(content);

        const int namesOffset = out.size();
        std::vector<quint32> nameOffsets;
        for (const QString& part : parts) {
            nameOffsets.push_back(quint32(out.size() - namesOffset));
            put16(out, quint16(part.size()));
            put32(out, nameHash(part));
            for (const QChar c : part)
                put16(out, c.unicode());
        }

        const int treeOffset = out.size();
        put32(out, 0);
        put16(out, 0x02);
        put32(out, 1);
        put32(out, 1);
        for (int i = 0; i < parts.size(); ++i) {
            put32(out, nameOffsets[size_t(i)]);
            const bool isFile = i == parts.size() - 1;
            if (isFile) {
                put16(out, 0);
                put16(out, 0);   // any country
                put16(out, 1);   // the C language
                put32(out, 0);   // first data entry
            } else {
                put16(out, 0x02);
                put32(out, 1);
                put32(out, quint32(i + 2));
            }
        }
        patch32(out, offsetsAt, quint32(treeOffset));
        patch32(out, offsetsAt + 4, quint32(dataOffset));
        patch32(out, offsetsAt + 8, quint32(namesOffset));
        return out;
    }

    QByteArray image;
    bool registered = false;
};
