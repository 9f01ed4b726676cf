#pragma once

#include <QByteArray>

// Tells whether bytes begin like a picture the instruments can show: PNG,
// JPEG, GIF or BMP, judged by the signature and the header fields that follow
// it (sizes not zero, header lengths that a real file has). The common library
// has no image decoder, so this is the check that a received picture is one.
class ImageSignature
{
public:
    static bool isImage(const QByteArray& bytes);

    static bool isPng(const QByteArray& bytes);
    static bool isJpeg(const QByteArray& bytes);
    static bool isGif(const QByteArray& bytes);
    static bool isBmp(const QByteArray& bytes);
};
