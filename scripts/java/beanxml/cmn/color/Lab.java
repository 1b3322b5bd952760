package cmn.color;
public class Lab {
    private double l;
    public double getL() { return l; }
    public void setL(double v) { l = v; }
    private double a;
    public double getA() { return a; }
    public void setA(double v) { a = v; }
    private double b;
    public double getB() { return b; }
    public void setB(double v) { b = v; }
}
