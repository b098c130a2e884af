/*
 * Inflates one complete gzip stream held in memory into out, 16 KB at a time, and leaves out empty
 * whenever the stream is damaged or ends early.
 */
#include "print/GzipInflate.h"

#include <zlib.h>

bool GzipInflate(const QByteArray &compressed, QByteArray &out)
{
    out.clear();
    if (compressed.isEmpty())
        return false;
    // Zero initialisation leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream s{};
    // 16 + MAX_WBITS: expect and check the gzip wrapper, not a raw zlib stream.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK)
        return false;
    // zlib's next_in is not const, but inflate only reads the input.
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    s.avail_in = static_cast<uInt>(compressed.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef *>(buffer);
        s.avail_out = sizeof(buffer);
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - s.avail_out));
        // If no input is left and the buffer was not filled, the stream is truncated; rc stays
        // Z_OK, so the check below fails.
        if (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0)
            break; // input ended before the stream did
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) {
        // Partial output is discarded, so callers never see half a stream.
        out.clear();
        return false;
    }
    return true;
}
