// Collects the library's callbacks for the tests and waits for them.
#pragma once

#include "zentrik.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace simtest {

struct Event
{
    int handle; // log-in handle, or platform message code
    int code;   // status code / message type
    std::string text;
};

class Events
{
public:
    static Events &instance()
    {
        static Events e;
        return e;
    }
    void push(std::vector<Event> Events::*list, Event e)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        (this->*list).push_back(std::move(e));
        m_cv.notify_all();
    }
    // Waits (bounded) until pred holds over the events; returns pred's value.
    bool waitFor(const std::function<bool()> &pred, int maxMs = 10000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(maxMs), pred);
    }
    // Polls a condition that no event signals (frame counters), bounded.
    static bool poll(const std::function<bool()> &pred, int maxMs = 10000)
    {
        for (int waited = 0; waited < maxMs; waited += 20) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pred();
    }
    // Call with the lock held (inside waitFor's predicate) or after snapshot().
    std::vector<Event> statuses, messages, platform;

    std::vector<Event> snapshot(std::vector<Event> Events::*list)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return this->*list;
    }
    std::vector<int> statusCodes(int handle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> out;
        for (const auto &e : statuses)
            if (e.handle == handle)
                out.push_back(e.code);
        return out;
    }
    bool hasStatus(int handle, int code) // lock held
    {
        for (const auto &e : statuses)
            if (e.handle == handle && e.code == code)
                return true;
        return false;
    }
    int countStatus(int handle, int code) // lock held
    {
        int n = 0;
        for (const auto &e : statuses)
            n += (e.handle == handle && e.code == code);
        return n;
    }
    const Event *message(int handle, int command) // lock held
    {
        for (const auto &e : messages)
            if (e.handle == handle && ZK_MSG_COMMAND(e.code) == command)
                return &e;
        return nullptr;
    }
    const Event *platformMessage(int code, const std::string &prefix = std::string()) // lock held
    {
        for (const auto &e : platform)
            if (e.handle == code && e.text.compare(0, prefix.size(), prefix) == 0)
                return &e;
        return nullptr;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        statuses.clear();
        messages.clear();
        platform.clear();
    }

    static int onStatus(int h, int code, const char *text, void *)
    {
        instance().push(&Events::statuses, {h, code, text ? text : ""});
        return 0;
    }
    static int onMessage(int h, int type, const char *text, void *)
    {
        instance().push(&Events::messages, {h, type, text ? text : ""});
        return 0;
    }
    static int onPlatform(int code, const char *data, int length)
    {
        instance().push(&Events::platform, {code, 0, std::string(data, size_t(length))});
        return 0;
    }
    // Sets the library up with these collectors.
    static void install()
    {
        ZK_Init(6);
        ZK_Init(0);
        ZK_SetStatusCallback(&Events::onStatus, nullptr);
        ZK_SetMessageCallback(&Events::onMessage, nullptr);
        ZK_SetPlatformMessageCallback(&Events::onPlatform);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
};

} // namespace simtest
