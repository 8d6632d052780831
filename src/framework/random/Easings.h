/*
 * Stateless set of static functions that map a float to a float, with one function for each
 * enumerator of Functions under the same name. A caller that knows its curve calls the function
 * directly; one that picks the curve at run time passes the enumerator to Interpolate. Nothing is
 * kept between calls, so they can be made in any order.
 */
#pragma once
// Easing curves: progress p in [0, 1] to eased progress, in single precision in the order written.
// None of them clamps p.
namespace Tovrik::Common::Utility {

class Easings {
  public:
    // The float nearest to pi, slightly above the true value; HALFPI is exactly half of this
    // float, so the two agree to the last bit.
    static constexpr float PI = 3.1415927f;
    static constexpr float HALFPI = 1.5707964f;

    // The enumerators have no explicit values, so they count up from 0 by position: Linear is 0
    // and BounceEaseInOut is 30. Inserting or moving one changes the numbers of those after it,
    // which matters wherever the number itself is stored.
    enum class Functions {
        Linear,
        QuadraticEaseIn,
        QuadraticEaseOut,
        QuadraticEaseInOut,
        CubicEaseIn,
        CubicEaseOut,
        CubicEaseInOut,
        QuarticEaseIn,
        QuarticEaseOut,
        QuarticEaseInOut,
        QuinticEaseIn,
        QuinticEaseOut,
        QuinticEaseInOut,
        SineEaseIn,
        SineEaseOut,
        SineEaseInOut,
        CircularEaseIn,
        CircularEaseOut,
        CircularEaseInOut,
        ExponentialEaseIn,
        ExponentialEaseOut,
        ExponentialEaseInOut,
        ElasticEaseIn,
        ElasticEaseOut,
        ElasticEaseInOut,
        BackEaseIn,
        BackEaseOut,
        BackEaseInOut,
        BounceEaseIn,
        BounceEaseOut,
        BounceEaseInOut,
    };

    static float Interpolate(float p, Functions function);

    static float Linear(float p);
    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);
    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);
    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);
    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);
    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);
    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);
    static float ExponentialEaseIn(float p);
    static float ExponentialEaseOut(float p);
    static float ExponentialEaseInOut(float p);
    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);
    static float BackEaseIn(float p);
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);
    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};

}  // namespace Tovrik::Common::Utility
