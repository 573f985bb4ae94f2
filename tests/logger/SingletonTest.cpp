/*
 * Checks the life cycle of CSingleton through a class that counts its living objects and can fail
 * on demand. The tests share the static state of Counted, so each one that creates an instance
 * kills it at the end.
 */
#include "logger/CSingleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class Counted : public CSingleton<Counted>
{
public:
    static inline int sAlive = 0;
    static inline bool sThrowNext = false;

    Counted()
    {
        if (sThrowNext)
        {
            // Cleared before the throw, so that the next getInstance() can succeed.
            sThrowNext = false;
            throw std::runtime_error("construction failed");
        }
        // Reached only by a completed construction, which matches the destructor: it never runs
        // for a constructor that threw.
        ++sAlive;
    }
    ~Counted() override { --sAlive; }
};

TEST(SingletonTest, KillBeforeCreationDoesNothing)
{
    Counted::kill();
    EXPECT_EQ(Counted::sAlive, 0);
    EXPECT_FALSE(Counted::GetStaticData().mCreated.load());
}

TEST(SingletonTest, CreatesOnceAndRecreatesAfterKill)
{
    Counted* first = Counted::getInstance();
    EXPECT_EQ(Counted::getInstance(), first);
    EXPECT_EQ(Counted::sAlive, 1);

    Counted::kill();
    EXPECT_EQ(Counted::sAlive, 0);
    EXPECT_EQ(Counted::GetStaticData().mInstance, nullptr);

    Counted::getInstance();
    EXPECT_EQ(Counted::sAlive, 1);
    Counted::kill();
}

TEST(SingletonTest, ThrowingConstructorLeavesNoInstance)
{
    Counted::sThrowNext = true;
    EXPECT_THROW(Counted::getInstance(), std::runtime_error);
    EXPECT_FALSE(Counted::GetStaticData().mCreated.load());
    EXPECT_EQ(Counted::sAlive, 0);

    EXPECT_NE(Counted::getInstance(), nullptr);
    EXPECT_EQ(Counted::sAlive, 1);
    Counted::kill();
}
}
