/*
 * Creates one instance of T on first request and keeps it until kill() or process exit. An atomic
 * flag gives a lock-free path once the instance exists, while creation and destruction run under
 * the mutex. T must befriend CSingleton<T> if its constructor is not public.
 */
#pragma once

#include <atomic>
#include <mutex>

// Lazily created process-wide instance of T. T derives from CSingleton<T> and
// is deleted through the virtual destructor.
template <typename T>
class CSingleton
{
public:
    struct StaticData
    {
        T* mInstance = nullptr;
        std::atomic<bool> mCreated{false};
        std::mutex mMutex;

        StaticData() = default;
        StaticData(const StaticData&) = delete;
        StaticData& operator=(const StaticData&) = delete;

        // An instance nobody killed is still destroyed at exit, so a log file gets closed.
        ~StaticData()
        {
            // Deleting through the base type works although T's destructor may be protected,
            // because the base destructor is virtual and accessible here.
            CSingleton* instance = mInstance;
            mInstance = nullptr;
            delete instance;
        }
    };

    static StaticData& GetStaticData()
    {
        // A function-local static is initialised once, even when several threads arrive together.
        static StaticData sData;
        return sData;
    }

    static T* getInstance()
    {
        StaticData& data = GetStaticData();
        if (data.mCreated.load())
            return data.mInstance;

        std::lock_guard<std::mutex> lock(data.mMutex);
        // Checked again because another thread may have created the instance while this one waited
        // for the lock.
        if (data.mCreated.load())
            return data.mInstance;

        // The constructor runs with the mutex held, so it must not ask for the same singleton, or
        // it would deadlock.
        T* created = new T();
        CSingleton* previous = data.mInstance;
        data.mInstance = created;
        delete previous;
        data.mCreated.store(true);
        return created;
    }

    // Pointers obtained earlier dangle after this; a later getInstance() builds a new instance.
    static void kill()
    {
        StaticData& data = GetStaticData();
        if (!data.mCreated.load())
            return;

        std::lock_guard<std::mutex> lock(data.mMutex);
        if (!data.mCreated.load())
            return;
        CSingleton* instance = data.mInstance;
        data.mInstance = nullptr;
        delete instance;
        data.mCreated.store(false);
    }

protected:
    CSingleton() = default;
    virtual ~CSingleton() = default;
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;
};
