/*
 * Gives each test built on the fixture its own directory tree on disk, with a home folder and a
 * sibling folder outside it, plus helpers to write, read, probe and count files. A derived SetUp
 * has to run this one before it uses the paths.
 */
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vt::shell {

// A fresh folder standing for the user's home, removed after the test.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override {
        gchar* dir = g_dir_make_tmp("vortana-shell-XXXXXX", nullptr);
        ASSERT_NE(dir, nullptr);
        // Resolves symbolic links, so that expected paths still match resolved ones where the
        // temporary folder is itself reached through a link.
        char* real = ::realpath(dir, nullptr);
        root_ = real;
        std::free(real);
        g_free(dir);
        home_ = root_ + "/home";
        outside_ = root_ + "/outside";
        ASSERT_EQ(::mkdir(home_.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(outside_.c_str(), 0700), 0);
    }

    void TearDown() override {
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static void put(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static bool exists(const std::string& path) {
        struct stat st {};

        // lstat does not follow links, so a dangling symbolic link counts as existing.
        return ::lstat(path.c_str(), &st) == 0;
    }

    // The names in a folder, to see that no temporary file is left behind.
    static int entries(const std::string& folder) {
        int count = 0;
        // GLib leaves out the . and .. entries, so an empty folder gives 0, as does one that
        // cannot be opened.
        GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
        while (dir != nullptr && g_dir_read_name(dir) != nullptr) {
            ++count;
        }
        if (dir != nullptr) {
            g_dir_close(dir);
        }
        return count;
    }

    std::string root_, home_, outside_;
};

} // namespace vt::shell
