/*
 * Runs a private X server and looks at it from outside through xcb, to tell whether a window with
 * a given title is on screen and whether it shows drawn content. Start must succeed before any
 * query: it picks a free display number, launches Xvfb there and retries connecting until the
 * server answers. It then keeps the connection, the first screen's root window and the
 * _NET_WM_NAME atom, which the queries share. ShowsWindow and ShowsPaintedWindow search the root's
 * children through Viewable, which matches titles read by Title, and the painted check also counts
 * pixel values with Colours. Name gives the display name in the ":N" form, for a program to run
 * on.
 */
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// A display of its own (Xvfb) on which a program's windows are seen from outside, as the user
// sees them: whether a top-level window of a given title is on screen and painted.
class XDisplay final
{
public:
    XDisplay() = default;
    // Not copyable: the object owns the connection and the server process, and a copy would
    // disconnect and terminate them a second time.
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    ~XDisplay()
    {
        // The connection is closed before the server is stopped; terminate asks Xvfb to end, and
        // the wait gives it up to three seconds.
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(3000);
        }
    }

    // Starts Xvfb on a free display number and connects to it; false when there is no Xvfb.
    bool Start()
    {
        // Searched on PATH; an empty result means there is no display to run on.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // Tries display numbers 140 to 199; a number is passed over when its lock file or its
        // socket already exists, since another server holds or left it.
        for (int number = 140; number < 200; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_name = QStringLiteral(":%1").arg(number);
            m_server.start(xvfb, {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
            // A started process is not yet a server that takes connections, hence the connect loop
            // below.
            if (!m_server.waitForStarted())
                return false;
            // A loaded machine may take seconds before the server takes connections.
            const QDeadlineTimer deadline(30000);
            // The loop also ends when the Xvfb process is no longer running, so a server that
            // could not keep the number does not hold up the search for the full deadline.
            while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
                // xcb_connect returns a connection object even when it fails, so the error is read
                // from it and a failed one is still disconnected.
                xcb_connection_t* c = xcb_connect(m_name.toLatin1().constData(), nullptr);
                if (!xcb_connection_has_error(c)) {
                    m_connection = c;
                    // Xvfb was started with one screen, so the first root is the one its windows
                    // hang under.
                    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
                    // Interned once here; Title reads every window's name through it.
                    m_netWmName = Atom("_NET_WM_NAME");
                    return true;
                }
                xcb_disconnect(c);
                QThread::msleep(50);
            }
            // Taken meanwhile by someone else: try the next number.
            m_server.kill();
            m_server.waitForFinished();
        }
        // Every number in the range was skipped or failed.
        return false;
    }

    QString Name() const { return m_name; }

    // A top-level window with this title that is mapped and shows more than a plain background.
    bool ShowsPaintedWindow(const QString& title)
    {
        const xcb_window_t window = Viewable(title);
        // A window filled with one background colour gives a single pixel value; it counts as
        // painted only with three or more.
        return window != XCB_WINDOW_NONE && Colours(window) > 2;
    }

    bool ShowsWindow(const QString& title) { return Viewable(title) != XCB_WINDOW_NONE; }

private:
    xcb_atom_t Atom(const char* name)
    {
        // The zero flag interns the name, creating the atom if the server lacks it; no reply gives
        // XCB_ATOM_NONE, and the reply is released with free as xcb requires.
        auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString Title(xcb_window_t window)
    {
        // Reads at most 256 four-byte units (1024 bytes) of the name, of any type, and decodes
        // them as UTF-8; a longer title comes back cut and so never equals the one asked for.
        auto cookie = xcb_get_property(m_connection, 0, window, m_netWmName,
                                       XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        // No reply, as for a window already gone, reads as no title.
        if (!reply)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    }

    xcb_window_t Viewable(const QString& title)
    {
        // Only the root's direct children are searched, and the first viewable one with an equal
        // title is returned.
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr),
            &std::free);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr),
                &std::free);
            // Viewable means mapped with every ancestor mapped; an unmapped window of that title
            // is passed over.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                Title(children[i]) == title)
                return children[i];
        }
        return XCB_WINDOW_NONE;
    }

    // How many different pixel values the window shows (up to a few).
    int Colours(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &std::free);
        if (!geometry)
            return 0;
        // Fetches the whole window from its origin, with every plane, as packed pixels.
        auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                    geometry->width, geometry->height, ~0u);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection, cookie, nullptr), &std::free);
        // No image, or any depth other than 24, counts as no colours, so the window reads as
        // unpainted.
        if (!image || image->depth != 24)
            return 0;
        // Each pixel is read as a 32-bit word and its top byte masked off, so only the 24 colour
        // bits tell pixels apart.
        const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
        const int count = xcb_get_image_data_length(image.get()) / 4;
        QSet<quint32> seen;
        // Stops once eight values are seen, so the result is at most eight, enough for the test of
        // more than two.
        for (int i = 0; i < count && seen.size() < 8; ++i)
            seen.insert(pixels[i] & 0xffffff);
        return int(seen.size());
    }

    QProcess m_server;
    QString m_name;
    // Null until Start connects; the destructor disconnects only when it is set.
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
};
