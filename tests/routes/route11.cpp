// route11's routes: links go one way, the last line for a pair giving its
// transfer time, the distance between the ends times the value plus the
// delays of both ends, in single precision but the root (a transfer time of
// exactly -1 is no link). The source starts at 0 and a route's time is the
// plain sum of its transfer times, one at a time; a time of exactly -1 is
// never stored.
#include <cmath>

#include "check.hpp"

namespace {

constexpr float kNoTime = -1.0f;

// Where both terms are not numbers the result is the named one, sign and
// all; where only one is, it is that one, whichever way the operation goes.
float keeping(float named, float result) {
    return std::isnan(named) ? named : result;
}

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "-1.00\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtof(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtof(net.nodes[i].y.c_str(), nullptr); };
        auto delay = [&](std::int32_t i) { return std::strtof(net.nodes[i].delay.c_str(), nullptr); };
        // dx * dx wins the squared length, the value the product, the delay
        // of the node left the delays' sum, and the delays the transfer time.
        auto transferTime = [&](std::int32_t a, std::int32_t b, float value) {
            const float dx = x(a) - x(b);
            const float dy = y(a) - y(b);
            const float dx2 = dx * dx;
            const float dy2 = dy * dy;
            const float squares = keeping(dx2, dy2 + dx2);
            const auto distance = static_cast<float>(std::sqrt(static_cast<double>(squares)));
            const float delays = keeping(delay(a), delay(a) + delay(b));
            const float product = keeping(value, distance * value);
            return keeping(delays, product + delays);
        };
        float time = 0.0f;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            const float transfer = link ? transferTime(u, v, std::strtof(link->value.c_str(), nullptr)) : kNoTime;
            if (transfer == kNoTime) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            // the transfer time wins where both are not numbers
            time = keeping(transfer, time + transfer);
            if (time == kNoTime) {
                why = "the time at " + std::to_string(v) + " is -1, which is never stored";
                return "";
            }
        }
        return routes::format("%.2f\n", static_cast<double>(time));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
