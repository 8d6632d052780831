#pragma once
// What the magnets ask of the objects their triggers meet. A coin component implements MagnetCoin and
// a pickup that the long magnet collects at once implements MagnetCollectable; the magnets find them
// among the scripts of the entered collider's object (and, for pickups, its children).
class MagnetCoin {
  public:
    virtual ~MagnetCoin() = default;
    // Starts the coin's flight to the coin-magnet mesh; the coin switches its own collider off meanwhile.
    virtual void MoveToMagnet(float pullSpeed) = 0;
    // Starts the coin's flight to the super-sneakers mesh.
    virtual void MoveToSuperSneakers(float pullSpeed) = 0;
};

class MagnetCollectable {
  public:
    virtual ~MagnetCollectable() = default;
    // Collects the pickup at once, as if the runner had touched it.
    virtual void CollectByMagnet() = 0;
};
