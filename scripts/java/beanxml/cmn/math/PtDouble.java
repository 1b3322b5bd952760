package cmn.math;
public class PtDouble {
    private double x;
    public double getX() { return x; }
    public void setX(double v) { x = v; }
    private double y;
    public double getY() { return y; }
    public void setY(double v) { y = v; }
}
