#pragma once

#include <cstdint>

namespace cb {

/// Any report or log line may reach a script, and the script may exit the battle, or even enter the next one on the
/// same controller and the same pooled objects. Code with more to do after such a call takes a ticket before it:
///
///     const BattleTicket battle = controler->ticket();
///     target.changeHp(-damage);
///     if (battle.ended()) return;
class BattleTicket {
public:
    /// `serial` numbers the controller's running battle, and is 0 while there is none.
    explicit BattleTicket(const uint32_t& serial) : _current(&serial), _issuedFor(serial) {}

    /// Also true for a ticket taken between battles or during an exit.
    bool ended() const { return _issuedFor == 0 || *_current != _issuedFor; }

    /// Runs the steps in order for as long as the battle lasts. False when it has ended.
    template <class... Steps>
    bool run(Steps&&... steps) const {
        return !ended() && ((steps(), !ended()) && ...);
    }

private:
    const uint32_t* _current;
    uint32_t _issuedFor;
};

}  // namespace cb
